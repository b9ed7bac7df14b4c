// Playlist shuffler: a sample for the Objective-C words file.
/* A block comment with a "quote" and // slashes inside. */
#import <Foundation/Foundation.h>
#include "Shuffler.h"
#define MAX_TRACKS 512
#define TRACK_NAME(t) ([(t) title] ?: @"untitled")

#if 0
This block is switched off: [self neverRuns];
#endif

#ifdef __OBJC__
@class Track;
@protocol PlaylistDelegate;
#endif

typedef NS_ENUM(NSInteger, RepeatMode) {
    RepeatModeNone = 0,
    RepeatModeOne = 1,
    RepeatModeAll = 0x2,
};

@protocol PlaylistDelegate <NSObject>
@required
- (void)playlistDidChange:(id)playlist;
@optional
- (BOOL)shouldSkipTrack:(Track *)track;
@end

@interface Track : NSObject <NSCopying>
@property (nonatomic, copy, readonly) NSString *title;
@property (nonatomic, assign) NSTimeInterval duration;
@property (atomic, strong, nullable) NSURL *location;
@property (nonatomic, weak) id<PlaylistDelegate> delegate;
@property (nonatomic, getter=isFavourite) BOOL favourite;
- (instancetype)initWithTitle:(NSString *)title duration:(NSTimeInterval)duration;
+ (instancetype)trackWithTitle:(NSString *)title;
@end

@interface Playlist : NSObject {
@private
    NSMutableArray<Track *> *_tracks;
    unsigned int _seed;
@protected
    RepeatMode _mode;
}
@property (nonatomic, readwrite) NSUInteger position;
- (void)addTrack:(Track *)track;
- (nullable Track *)nextTrack;
@end

@implementation Track
@synthesize title = _title;
@dynamic location;

- (instancetype)initWithTitle:(NSString *)title duration:(NSTimeInterval)duration {
    self = [super init];
    if (self != nil) {
        _title = [title copy];
        _duration = duration;
    }
    return self;
}

+ (instancetype)trackWithTitle:(NSString *)title {
    return [[self alloc] initWithTitle:title duration:180.5];
}

- (id)copyWithZone:(NSZone *)zone {
    return [[[self class] allocWithZone:zone] initWithTitle:_title duration:_duration];
}

- (NSString *)description {
    NSString *url = @"http://example.com/track"; // the // in the string is not a comment
    NSString *stars = @"/* not a comment */";
    const char *escaped = "tab\tquote\" backslash\\ octal\101";
    char quote = '"', newline = '\n', apostrophe = '\'';
    return [NSString stringWithFormat:@"%@ %@ %s %c%c%c %.1f", url, stars, escaped,
                                      quote, newline, apostrophe, _duration];
}
@end

@implementation Playlist

- (instancetype)init {
    if ((self = [super init])) {
        _tracks = [NSMutableArray arrayWithCapacity:MAX_TRACKS];
        _seed = 42u;
        _mode = RepeatModeAll;
    }
    return self;
}

- (void)addTrack:(Track *)track {
    @synchronized (self) {
        if (_tracks.count >= MAX_TRACKS) {
            @throw [NSException exceptionWithName:@"PlaylistFull" reason:@"too many" userInfo:nil];
        }
        [_tracks addObject:track];
    }
}

- (nullable Track *)nextTrack {
    if (_tracks.count == 0) return nil;
    self.position = (self.position + 1) % _tracks.count;
    return _tracks[self.position];
}

- (NSArray *)shuffled {
    NSMutableArray *copy = [_tracks mutableCopy];
    for (NSUInteger i = copy.count; i > 1; i--) {
        u_int32_t j = arc4random_uniform((u_int32_t)i);
        [copy exchangeObjectAtIndex:i - 1 withObjectAtIndex:j];
    }
    return copy;
}

- (NSDictionary *)summary {
    return @{ @"count" : @(_tracks.count), @"mode" : @(_mode), @"loop" : @YES,
              @"ratio" : @0.75, @"names" : @[ @"a", @"b" ] };
}

@end

static void (^logBlock)(NSString *) = ^(NSString *message) {
    NSLog(@"[playlist] %@", message);
};

int main(int argc, const char *argv[]) {
    @autoreleasepool {
        Playlist *playlist = [[Playlist alloc] init];
        __weak Playlist *weakList = playlist;
        __block NSInteger added = 0;
        for (NSString *name in @[ @"Intro", @"Theme", @"Outro" ]) {
            [playlist addTrack:[Track trackWithTitle:name]];
            added++;
        }
        @try {
            logBlock([NSString stringWithFormat:@"%ld tracks, first %@", (long)added,
                                               TRACK_NAME([weakList nextTrack])]);
        } @catch (NSException *e) {
            NSLog(@"failed: %@", e.reason);
        } @finally {
            SEL action = @selector(shuffled);
            BOOL responds = [playlist respondsToSelector:action] ? YES : NO;
            double rate = 1.5e-3;
            printf("%d %f %s\n", responds, rate, @encode(int));
        }
    }
    return 0;
}
