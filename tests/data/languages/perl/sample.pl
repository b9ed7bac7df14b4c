#!/usr/bin/perl
# logstat.pl - summarises an access log by status code and client.
# Comments hide code: "not a string", 'nor this', if my sub 42
use strict;
use warnings;
use Getopt::Long qw(GetOptions);
use File::Basename qw/basename dirname/;

our $VERSION = '0.93';
my %opt = (top => 10, since => undef, verbose => 0);
my @FIELDS = qw(host ident user time request status bytes);
my $MAX_LINE = 0x1000;
my $ratio = 2.5e-1;
my $big = 1_000_000;

GetOptions(
    'top=i'     => \$opt{top},
    'since=s'   => \$opt{since},
    'verbose|v' => \$opt{verbose},
) or die "usage: $0 [--top N] [--since DATE] FILE...\n";

# Keywords inside words stay plain: iffy, forty, mysub, $if_count
my ($if_count, $forty) = (0, 40);

sub parse_line {
    my ($line) = @_;
    return unless defined $line && length $line < $MAX_LINE;
    chomp $line;
    # host ident user [time] "request" status bytes
    if ($line =~ m{^(\S+) \s+ (\S+) \s+ (\S+) \s+ \[([^\]]+)\] \s+ "([^"]*)" \s+ (\d{3}) \s+ (\d+|-)}x) {
        my %rec;
        @rec{@FIELDS} = ($1, $2, $3, $4, $5, $6, $7);
        $rec{bytes} = 0 if $rec{bytes} eq '-';
        return \%rec;
    }
    warn "skipping malformed line $.: $line\n" if $opt{verbose};
    return;
}

sub method_of {
    my $request = shift;
    my ($method) = split / /, $request, 2;
    $method =~ tr/a-z/A-Z/;
    return $method // 'UNKNOWN';
}

sub clean_path {
    my ($path) = @_;
    (my $copy = $path) =~ s/\?.*$//;      # drop the query string
    $copy =~ s{/+}{/}g;
    $copy =~ s|/index\.html$|/|;
    return lc $copy;
}

my (%by_status, %by_host, %bytes_for);
my $total = 0;

FILE: for my $file (@ARGV) {
    open(my $fh, '<', $file) or do {
        warn "cannot open '$file': $!\n";
        next FILE;
    };
    while (my $line = <$fh>) {
        next if $line =~ /^\s*(?:#|$)/;
        my $rec = parse_line($line) or next;
        $by_status{ $rec->{status} }++;
        $by_host{ $rec->{host} }++;
        $bytes_for{ clean_path($rec->{request}) } += $rec->{bytes};
        $total++;
        last FILE if $total >= 5e6;
    }
    close $fh;
}

unless ($total) {
    print STDERR "no records in @ARGV\n";
    exit 1;
}

my @top = (sort { $by_host{$b} <=> $by_host{$a} or $a cmp $b } keys %by_host)[0 .. $opt{top} - 1];
@top = grep { defined } @top;

printf "%-8s %8s\n", 'status', 'count';
for my $status (sort { $a <=> $b } keys %by_status) {
    my $share = 100 * $by_status{$status} / $total;
    printf "%-8d %8d  %5.1f%%\n", $status, $by_status{$status}, $share;
}

print <<"END_REPORT";
Clients: ${\ scalar keys %by_host}
Top $opt{top}: @top
# this line is text in the report, it's not a comment
END_REPORT

print <<'RAW';
No $interpolation here: "quotes" and 'apostrophes' stay text.
RAW

my $last_index = $#top;
local $" = ', ';
local $| = 1;
my $joined = join q{, }, map { "<$_>" } @top;
my $pattern = qr/^(?:GET|POST)\s/i;
my @words = grep { !/^\d+$/ } split /\s+/, "a 1 b 22 c";
my $escaped = "tab\there, quote \" and backslash \\, dollar \$x";
my $single = 'it\'s single: "double" inside, # no comment';
my $cmd = `hostname`;
print "Last index $last_index of @top; joined: $joined\n" unless $opt{verbose} == 0;

package LogStat::Counter;

sub new {
    my ($class, %args) = @_;
    my $self = bless { count => 0, name => $args{name} || 'anon' }, $class;
    return $self;
}

sub add { my $self = shift; $self->{count} += @_ ? shift : 1; return $self }

sub count { $_[0]{count} }

package main;

my $counter = LogStat::Counter->new(name => 'hits');
$counter->add for 1 .. 3;
print 'counter ', $counter->count, "\n" if $counter->count == 3 and not $opt{verbose};

__END__

=head1 NAME

logstat.pl - summarise an access log

=head1 SYNOPSIS

  logstat.pl --top 5 access.log

It's plain documentation: sub foo { "not code" }

=cut
