<?php
/**
 * Guestbook.php - stores and renders guestbook entries.
 * A block comment with a "quote", an apostrophe ' and a // marker.
 */
declare(strict_types=1);

namespace App\Guestbook;

use DateTimeImmutable;
use InvalidArgumentException;
use PDO;

// Line comments with quotes start nothing: don't, "half
# Hash comments too: it's fine

#[Attribute(Attribute::TARGET_CLASS)]
final class Entry
{
    public const MAX_LENGTH = 2_000;
    private const RATIO = 1.5e-3, MASK = 0xFF, BITS = 0b1010, OCT = 0o755;

    // Keywords inside identifiers stay plain: $newEntry, $classic, $returnValue, formatList()
    public function __construct(
        public readonly string $author,
        public readonly string $message,
        public readonly DateTimeImmutable $createdAt = new DateTimeImmutable(),
    ) {
        if ($author === '' || strlen($message) > self::MAX_LENGTH) {
            throw new InvalidArgumentException("Invalid entry by \"{$author}\"");
        }
    }

    public function excerpt(int $length = 40): string
    {
        return mb_strlen($this->message) > $length
            ? mb_substr($this->message, 0, $length) . '...'
            : $this->message;
    }
}

enum Status: string
{
    case Pending = 'pending';
    case Approved = 'approved';
    case Rejected = 'rejected';

    public function label(): string
    {
        return match ($this) {
            Status::Pending => 'Waiting for review',
            Status::Approved => "Visible to everyone",
            Status::Rejected => 'Hidden (it\'s spam)',
        };
    }
}

interface Repository
{
    public function save(Entry $entry): int;
    public function latest(int $limit = 10): array;
}

final class PdoRepository implements Repository
{
    public function __construct(private PDO $pdo)
    {
    }

    public function save(Entry $entry): int
    {
        $sql = 'INSERT INTO entries (author, message, created_at) VALUES (?, ?, ?)';
        $statement = $this->pdo->prepare($sql);
        $statement->execute([$entry->author, $entry->message, $entry->createdAt->format('c')]);
        return (int) $this->pdo->lastInsertId();
    }

    public function latest(int $limit = 10): array
    {
        $query = "SELECT author, message, created_at
                  FROM entries
                  WHERE status = 'approved' -- not a PHP comment
                  ORDER BY created_at DESC
                  LIMIT {$limit}";
        $rows = [];
        foreach ($this->pdo->query($query) as $row) {
            $rows[] = new Entry($row['author'], $row['message'], new DateTimeImmutable($row['created_at']));
        }
        return $rows;
    }
}

function escape(string $text): string
{
    return htmlspecialchars($text, ENT_QUOTES | ENT_HTML5, 'UTF-8');
}

function render(array $entries): string
{
    $html = <<<HTML
    <ul class="guestbook">
      <!-- it's a heredoc: "quotes" and // slashes are text -->
    HTML;
    foreach ($entries as $i => $entry) {
        $class = $i % 2 === 0 ? 'even' : 'odd';
        $html .= sprintf('<li class="%s"><b>%s</b>: %s</li>', $class, escape($entry->author), escape($entry->excerpt()));
    }
    $footer = <<<'NOWDOC'
    </ul>
    <p>Raw text: $notAVariable and {braces}</p>
    NOWDOC;
    return $html . $footer;
}

$tricky = [
    'a // not a comment',
    "a # not a comment either",
    'a /* not a comment */ three',
    "escaped \"quotes\" and a backslash \\",
    'ends with a backslash \\',
    "variables $inside and {$braced['key']}",
    'apostrophe \' escaped',
];

$counter = 0;
while ($counter < 3) {
    $counter++;
}
do {
    $counter--;
} while ($counter > 0);

$fn = fn(int $x): int => $x * 2;
$closure = function ($value) use ($fn) {
    return $fn($value) + 1;
};

try {
    $pdo = new PDO('sqlite::memory:');
    $repo = new PdoRepository($pdo);
    echo render($repo->latest(5));
} catch (\PDOException $e) {
    echo 'Database error: ' . $e->getMessage(), PHP_EOL;
} finally {
    unset($pdo);
}

$isOk = true && !false || null === NULL;
if ($isOk AND isset($tricky[0])) {
    print "ok\n";
} elseif (empty($tricky)) {
    echo 'empty';
} else {
    echo 'other';
}
?>
<p class="note">Inline HTML: it's outside PHP, so this apostrophe starts no string.</p>
<?= escape($tricky[0]) ?>
<?php
/* An unterminated block comment is not painted here (see the words file)
echo 'never';
