#lang racket/base
;; inventory.rkt -- stock levels for a small shop
;; A ";" inside "a string; like this" is no comment.

(require racket/list
         racket/string
         racket/contract
         (only-in racket/format ~a ~r))

(provide (contract-out
          [struct item ((name string?) (count exact-nonnegative-integer?) (price real?))]
          [restock (-> inventory? string? exact-positive-integer? inventory?)]
          [total-value (-> inventory? real?)])
         make-inventory)

#|
   The inventory is an immutable hash from names to items.
   #| Block comments nest. |#
   Still commented.
|#

(struct item (name count price) #:transparent)
(struct inventory (items) #:mutable)

(define (make-inventory . items)
  (inventory (for/hash ([i (in-list items)])
               (values (item-name i) i))))

(define (restock inv name amount)
  (define old (hash-ref (inventory-items inv) name
                        (lambda () (item name 0 0))))
  (set-inventory-items! inv
                        (hash-set (inventory-items inv) name
                                  (struct-copy item old [count (+ (item-count old) amount)])))
  inv)

(define (total-value inv)
  (for/sum ([(name i) (in-hash (inventory-items inv))])
    (* (item-count i) (item-price i))))

(define (report inv #:out [out (current-output-port)] #:sorted? [sorted? #t])
  (define rows (hash-values (inventory-items inv)))
  (for ([i (if sorted? (sort rows string<? #:key item-name) rows)])
    (fprintf out "~a\t~a\t~a\n" (item-name i) (item-count i) (~r (item-price i) #:precision 2))))

;; Characters: #\a, #\space, #\; and #\" are strings of one.
(define separators (list #\space #\tab #\newline #\; #\" #\( #\nul #\x41))

(define (numbers)
  ;; Exact, inexact, rational and prefixed forms.
  (list 42 -7 +3 1.5 -0.25 .5 6.02e23 1/3 #xFF #b1010 #o17 #e1.5 #i3/4
        ;; no number inside a name
        'utf-8 'vector-ref2 'x1))

(define bytes-of-greeting #"Hello, bytes")
(define date-rx #rx"^([0-9]+)-([0-9]+)-([0-9]+)$")
(define word-px #px"\\b\\w+\\b")

(define usage #<<END
Usage: inventory [options] file
  --sorted   print items by name; "quotes" stay here
END
  )

(define (parse-line line)
  (match (string-split line ",")
    [(list name count price)
     (item (string-trim name) (string->number count) (string->number price))]
    [_ (error 'parse-line "bad line: ~s" line)]))

(define-syntax-rule (unless-empty inv body ...)
  (unless (hash-empty? (inventory-items inv))
    body ...))

(define-syntax (swap! stx)
  (syntax-case stx ()
    [(_ a b) #'(let ([tmp a]) (set! a b) (set! b tmp))]))

(define (cheapest inv)
  (let loop ([items (hash-values (inventory-items inv))] [best #f])
    (cond
      [(null? items) best]
      [(or (not best) (< (item-price (car items)) (item-price best)))
       (loop (cdr items) (car items))]
      [else (loop (cdr items) best)])))

(define (safe-total inv)
  (with-handlers ([exn:fail? (lambda (e) (eprintf "failed: ~a\n" (exn-message e)) 0)])
    (total-value inv)))

(define |odd name; with a semicolon| 'kept)

(define shop
  (make-inventory (item "apple" 12 0.5)
                  (item "bread" 3 2.25)))

#;(define (old-report inv)
    (displayln "this form is commented out"))

(module+ test
  (require rackunit)
  (check-equal? (item-count (hash-ref (inventory-items (restock shop "apple" 3)) "apple")) 15)
  (check-true (> (total-value shop) 0))
  (check-false #false))

(module+ main
  (define sorted? (make-parameter #t))
  (parameterize ([sorted? #f])
    (report shop #:sorted? (sorted?)))
  (displayln (format "total: ~a" (safe-total shop))))

(displayln "an unterminated string runs to the end
