;;; queue.scm -- a functional queue and a few helpers around it
;;;
;;; A queue is a pair of lists: the front, read from the left, and the
;;; back, kept reversed.  "A ; in a string" is no comment.

(define-module (tidy queue)
  #:use-module (srfi srfi-1)
  #:use-module (srfi srfi-9)
  #:use-module (ice-9 match)
  #:export (make-queue queue-push queue-pop queue->list queue-empty?))

#|
   A block comment.
   #| Nested ones are allowed too. |#
   Still in the outer comment.
|#

(define-record-type <queue>
  (%make-queue front back)
  queue?
  (front queue-front)
  (back queue-back))

(define (make-queue . items)
  "A queue holding ITEMS, first item first."
  (%make-queue items '()))

(define (queue-empty? q)
  (and (null? (queue-front q))
       (null? (queue-back q))))

(define (queue-push q item)
  (%make-queue (queue-front q) (cons item (queue-back q))))

(define (queue-pop q)
  "Two values: the first item and the rest of the queue."
  (cond
   ((queue-empty? q) (error "queue-pop: empty queue" q))
   ((null? (queue-front q))
    (queue-pop (%make-queue (reverse (queue-back q)) '())))
   (else
    (values (car (queue-front q))
            (%make-queue (cdr (queue-front q)) (queue-back q))))))

(define (queue->list q)
  (append (queue-front q) (reverse (queue-back q))))

;; Characters are strings of one: #\a, #\space and #\; do not start a comment.
(define separators (list #\space #\tab #\newline #\; #\" #\( #\x41))

(define (split-words text)
  (let loop ((chars (string->list text)) (word '()) (words '()))
    (match chars
      (() (reverse (if (null? word) words (cons (list->string (reverse word)) words))))
      ((c . rest)
       (if (memv c separators)
           (loop rest '() (if (null? word) words
                              (cons (list->string (reverse word)) words)))
           (loop rest (cons c word) words))))))

(define-syntax while
  (syntax-rules ()
    ((_ condition body ...)
     (let lp () (when condition body ... (lp))))))

(define-syntax swap!
  (syntax-rules ()
    ((_ a b) (let ((tmp a)) (set! a b) (set! b tmp)))))

(define (numbers)
  ;; Exact and inexact, rationals, radix prefixes and signed forms.
  (list 42 -7 +3 1.5 -0.25 .5 6.02e23 1/3 -2/3 #xFF #b1010 #o17 #e1.5 #i3/4
        ;; a digit in a name is no number
        'utf-8 'vector-ref2 'x1))

(define (truthy? x)
  (case x
    ((#f) #false)
    ((()) #f)
    (else #t)))

(define (fold-queue kons knil q)
  (fold kons knil (queue->list q)))

(define (sum-of-squares . xs)
  (apply + (map (lambda (x) (* x x)) xs)))

(define greet
  (case-lambda
    (() (greet "world"))
    ((name) (string-append "Hello, " name "!\n"))
    ((name punct) (string-append "Hello, " name punct))))

(define (with-default-port thunk)
  (parameterize ((current-output-port (current-error-port)))
    (thunk)))

(define (safe-div a b)
  (call-with-current-continuation
   (lambda (k)
     (with-exception-handler
      (lambda (e) (k 'division-by-zero))
      (lambda () (/ a b))))))

#;(define (old-version q)
    (display "this whole form is commented out")
    (newline))

(define version #;"1.0" "1.1")

(let-values (((head rest) (queue-pop (make-queue 1 2 3))))
  (display head)
  (newline)
  (display (queue->list rest))
  (newline))

(do ((i 0 (+ i 1)))
    ((= i 3))
  (display (string-append "line " (number->string i) "\n")))

(define escaped "tab:\t quote:\" backslash:\\ unicode:\x3bb;")

(define-syntax unless-empty
  (lambda (stx)
    (syntax-case stx ()
      ((_ q e ...) #'(if (queue-empty? q) #f (begin e ...))))))

(define inc (lambda (x) (+ x 1)))

(display "an unterminated string runs to the end
