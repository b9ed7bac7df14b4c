;;;; ledger.lisp --- a tiny double-entry ledger
;;;;
;;;; Accounts hold amounts in cents; a posting moves an amount between two
;;;; accounts.  A ";" inside "a string; like this" is no comment.

(defpackage #:ledger
  (:use #:common-lisp)
  (:export #:make-ledger #:post #:balance #:report
           #:ledger-error))

(in-package #:ledger)

#|
  Block comments may nest:
  #| an inner note |#
  and the outer one goes on until here.
|#

(defparameter *currency* "EUR"
  "The currency every amount is in.")

(defvar *ledger* nil)

(defconstant +cents-per-unit+ 100)

(define-condition ledger-error (error)
  ((account :initarg :account :reader ledger-error-account))
  (:report (lambda (condition stream)
             (format stream "No such account: ~S"
                     (ledger-error-account condition)))))

(defstruct (account (:constructor %make-account (name kind)))
  (name "" :type simple-string)
  (kind :asset :type keyword)
  (cents 0 :type fixnum))

(defclass ledger ()
  ((accounts :initform (make-hash-table :test #'equal)
             :accessor ledger-accounts)
   (journal :initform '() :accessor ledger-journal))
  (:documentation "Accounts by name and the postings, newest first."))

(defun make-ledger (&rest names &key (kind :asset) &allow-other-keys)
  "A ledger with one account of KIND for each string in NAMES."
  (declare (ignorable kind))
  (let ((ledger (make-instance 'ledger)))
    (dolist (name (remove-if-not #'stringp names) ledger)
      (setf (gethash name (ledger-accounts ledger))
            (%make-account name kind)))))

(defgeneric post (ledger from to cents &optional memo)
  (:documentation "Move CENTS from the account FROM to the account TO."))

(defmethod post ((ledger ledger) from to cents &optional (memo ""))
  (declare (type fixnum cents)
           (optimize (speed 3) (safety 1)))
  (flet ((find-account (name)
           (or (gethash name (ledger-accounts ledger))
               (error 'ledger-error :account name))))
    (let ((source (find-account from))
          (target (find-account to)))
      (decf (account-cents source) cents)
      (incf (account-cents target) cents)
      (push (list from to cents memo) (ledger-journal ledger))
      cents)))

(defun balance (ledger name)
  (multiple-value-bind (account found) (gethash name (ledger-accounts ledger))
    (if found
        (/ (account-cents account) +cents-per-unit+)
        0)))

(defmacro with-ledger ((var &rest names) &body body)
  `(let ((,var (make-ledger ,@names)))
     (let ((*ledger* ,var))
       ,@body)))

(defun amount-string (cents)
  "Cents as text: 1234 gives \"12.34\"."
  (multiple-value-bind (units rest) (truncate (abs cents) +cents-per-unit+)
    (format nil "~:[~;-~]~D.~2,'0D ~A" (minusp cents) units rest *currency*)))

(defun report (ledger &optional (stream *standard-output*))
  (loop for name being the hash-keys of (ledger-accounts ledger)
          using (hash-value account)
        do (format stream "~&~20A ~12@A~%" name
                   (amount-string (account-cents account))))
  (terpri stream)
  (values))

(defun characters ()
  "Character literals: #\\a, #\\Space and #\\; are strings of one."
  (list #\a #\Space #\Newline #\; #\" #\( #\) #\\))

(defun numbers ()
  ;; Integers, ratios, floats of every exponent letter, and radix forms.
  (list 42 -17 +3 2/3 -1/2 1.5 .25 6.02e23 1.0d0 3.5f-2 #x1F #b1010 #o777 #36rZZ
        ;; No number inside a name:
        'utf-8 'base64 'x2))

(defun classify (x)
  (typecase x
    (null :nothing)
    (integer (cond ((zerop x) :zero)
                   ((plusp x) :positive)
                   (t :negative)))
    (string (if (string= x "") :empty :text))
    (otherwise (handler-case (prin1-to-string x)
                 (error (e) (format nil "unprintable: ~A" e))))))

(defun sum-journal (ledger)
  (let ((total 0))
    (declare (type integer total))
    (block summing
      (tagbody
       again
         (dolist (entry (ledger-journal ledger))
           (destructuring-bind (from to cents memo) entry
             (declare (ignore from to memo))
             (when (minusp cents) (return-from summing :negative))
             (setq total (+ total cents))))
         (when (zerop total) (go done))
       done))
    (the integer total)))

#+sbcl (declaim (sb-ext:muffle-conditions style-warning))
#-(or sbcl ccl) (warn "untested Lisp")

(eval-when (:compile-toplevel :load-toplevel :execute)
  (unless (find-package "LEDGER-TESTS")
    (make-package "LEDGER-TESTS" :use '("CL"))))

(with-ledger (book "cash" "bank" "rent")
  (post book "bank" "cash" 20000 "a \"withdrawal\"")
  (post book "cash" "rent" 15000)
  (report book))

(DEFUN SHOUT (X) (STRING-UPCASE X))

(format t "an unterminated string runs to the end
