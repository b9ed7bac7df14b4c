-- schema.sql - a small library database with reports.
-- Quotes in comments start nothing: don't, "half
/* A block comment with a 'quote', a "double quote" and -- a dash marker. */

CREATE TABLE authors (
    id          INTEGER PRIMARY KEY,
    name        VARCHAR(200) NOT NULL,
    born        DATE,
    "Full Name" TEXT,                 -- a quoted identifier
    `legacy id` INT DEFAULT 0,        -- MySQL style
    [Display Name] NVARCHAR(100) NULL -- T-SQL style
);

CREATE TABLE books (
    id          BIGINT PRIMARY KEY,
    author_id   INTEGER NOT NULL REFERENCES authors (id) ON DELETE CASCADE,
    title       VARCHAR(500) NOT NULL,
    price       DECIMAL(10, 2) CHECK (price >= 0.00),
    weight_kg   REAL DEFAULT 1.5e-1,
    flags       INT DEFAULT 0x0F,
    published   TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    is_ebook    BOOLEAN DEFAULT FALSE,
    UNIQUE (author_id, title)
);

CREATE INDEX idx_books_title ON books (title);

INSERT INTO authors (id, name, born) VALUES
    (1, 'Ada Lovelace', '1815-12-10'),
    (2, 'O''Brien, Flann', '1911-10-05'),  -- doubled quote inside a string
    (3, 'Name with -- dashes and /* no comment */', NULL),
    (4, 'Multi-line
string value', NULL);

INSERT INTO books (id, author_id, title, price) VALUES
    (10, 1, 'Notes on the Analytical Engine', 12.50),
    (11, 2, 'The Third Policeman', 9.99),
    (12, 2, 'At Swim-Two-Birds', 8),
    (13, 3, 'It''s a ''quoted'' title', .75);

-- Keywords inside identifiers stay plain: selected, order_total, update_count, fromage
SELECT a.name,
       COUNT(b.id)                    AS book_count,
       COALESCE(SUM(b.price), 0)      AS total_price,
       MAX(b.published)               AS latest,
       CASE WHEN COUNT(b.id) > 1 THEN 'prolific' ELSE 'occasional' END AS kind
FROM authors AS a
LEFT JOIN books AS b ON b.author_id = a.id
WHERE a.born IS NOT NULL
  AND a.name NOT LIKE '%test%'
  AND b.price BETWEEN 1 AND 100
GROUP BY a.name
HAVING COUNT(b.id) >= 1
ORDER BY total_price DESC, a.name ASC
LIMIT 10 OFFSET 0;

WITH RECURSIVE numbers (n) AS (
    SELECT 1
    UNION ALL
    SELECT n + 1 FROM numbers WHERE n < 10
)
SELECT n, n * n AS square FROM numbers;

SELECT title,
       price,
       RANK() OVER (PARTITION BY author_id ORDER BY price DESC) AS price_rank,
       CAST(price AS INTEGER) AS whole,
       price::numeric(10, 1) AS rounded
FROM books
WHERE title IN (SELECT title FROM books WHERE price > :min_price)
   OR author_id = $1;

UPDATE books
SET price = price * 1.10,
    flags = flags | 1
WHERE published < DATE '2000-01-01'
RETURNING id, price;

DELETE FROM books WHERE id NOT IN (SELECT MIN(id) FROM books GROUP BY title);

BEGIN TRANSACTION;
    DECLARE @total DECIMAL(12, 2);
    SELECT @total = SUM(price) FROM books;
    IF @total > 1000
        PRINT 'Expensive library';
    ELSE
        PRINT 'Modest library';
    SELECT @@ROWCOUNT AS affected;
COMMIT;

CREATE VIEW expensive_books AS
    SELECT * FROM books WHERE price > 20;

CREATE OR REPLACE FUNCTION book_count(p_author INTEGER)
RETURNS INTEGER
LANGUAGE sql
AS 'SELECT COUNT(*) FROM books WHERE author_id = p_author';

CREATE FUNCTION clamp_price(p NUMERIC, lo NUMERIC DEFAULT -1, VARIADIC extra INT[])
RETURNS SETOF NUMERIC
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF COST 10
AS $$ BEGIN RETURN NEXT GREATEST(lo, LEAST(p, -0.5e2)); END $$;

CREATE OPERATOR CLASS isbn_ops DEFAULT FOR TYPE CHAR USING btree FAMILY isbn_family AS
    OPERATOR 1 <, FUNCTION 1 btcharcmp(CHAR, CHAR), STORAGE CHAR;
ALTER TABLE books ALTER COLUMN title SET STORAGE EXTERNAL;
SELECT price * -1, -42 AS debt, id-3 FROM books WHERE id > -10;

CREATE TRIGGER books_touch
AFTER UPDATE ON books
FOR EACH ROW
BEGIN
    UPDATE books SET published = CURRENT_TIMESTAMP WHERE id = NEW.id;
END;

GRANT SELECT, INSERT ON books TO librarian;
REVOKE DELETE ON books FROM librarian;

select lower_case, keywords from work as well where 1 = 1 order by 1;

DROP TABLE IF EXISTS scratch;
ALTER TABLE books ADD COLUMN isbn CHAR(13);
TRUNCATE TABLE scratch;

/* An unterminated comment runs to the end of the file:
SELECT 'never';
