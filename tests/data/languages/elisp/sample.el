;;; tidy-notes.el --- Keep a small file of dated notes  -*- lexical-binding: t; -*-

;; Copyright (C) 2026 The Tintora developers

;; Author: Tintora developers
;; Keywords: convenience, notes
;; Version: 0.3.1

;;; Commentary:

;; A note is one paragraph under a dated heading.  `tidy-notes-add'
;; appends one; `tidy-notes-sort' puts the headings in order.  A ";" in
;; a string is no comment, and "a \"quoted\" word" stays one string.

;;; Code:

(require 'cl-lib)
(require 'subr-x)

(defgroup tidy-notes nil
  "Dated notes in one file."
  :group 'convenience
  :prefix "tidy-notes-")

(defcustom tidy-notes-file (expand-file-name "notes.org" user-emacs-directory)
  "Where the notes are kept."
  :type 'file
  :group 'tidy-notes)

(defcustom tidy-notes-width 72
  "Fill column of a note; 0 means `fill-column'."
  :type 'integer)

(defvar tidy-notes--count 0
  "How many notes were added since start-up.")

(defconst tidy-notes-heading-regexp "^\\* \\([0-9]\\{4\\}-[0-9]\\{2\\}-[0-9]\\{2\\}\\)"
  "A heading: a star, a blank and an ISO date.")

(defvar-local tidy-notes--dirty nil)

(defface tidy-notes-date
  '((t :inherit font-lock-constant-face :weight bold))
  "Face of the date in a heading.")

;;;###autoload
(defun tidy-notes-add (text &optional date &rest tags)
  "Append TEXT under DATE (today when nil) with TAGS.
Returns the position of the new note."
  (interactive "sNote: ")
  (let* ((date (or date (format-time-string "%Y-%m-%d")))
         (tags (mapconcat #'symbol-name tags ":"))
         (width (if (zerop tidy-notes-width) fill-column tidy-notes-width)))
    (with-current-buffer (find-file-noselect tidy-notes-file)
      (save-excursion
        (goto-char (point-max))
        (unless (bolp) (insert "\n"))
        (insert (format "* %s %s\n" date (if (string-empty-p tags) "" (concat ":" tags ":"))))
        (let ((start (point))
              (fill-column width))
          (insert text "\n")
          (fill-region start (point))
          (cl-incf tidy-notes--count)
          (setq tidy-notes--dirty t)
          start)))))

(defun tidy-notes--headings ()
  "The headings of the buffer as (DATE . POSITION), in buffer order."
  (let (found)
    (save-excursion
      (goto-char (point-min))
      (while (re-search-forward tidy-notes-heading-regexp nil t)
        (push (cons (match-string 1) (match-beginning 0)) found)))
    (nreverse found)))

(defun tidy-notes-sort ()
  "Sort the notes by date, oldest first."
  (interactive)
  (save-restriction
    (widen)
    (goto-char (point-min))
    (when (re-search-forward tidy-notes-heading-regexp nil t)
      (beginning-of-line)
      (sort-subr nil
                 (lambda () (forward-line 1)
                   (if (re-search-forward tidy-notes-heading-regexp nil 'move)
                       (beginning-of-line)
                     (goto-char (point-max))))
                 (lambda () (forward-line 1)
                   (if (re-search-forward tidy-notes-heading-regexp nil 'move)
                       (beginning-of-line)
                     (goto-char (point-max))))
                 (lambda () (buffer-substring (+ (point) 2) (+ (point) 12)))))))

(cl-defun tidy-notes-count (&key (since "0000-00-00") until)
  "Count the notes dated from SINCE up to UNTIL."
  (cl-loop for (date . _) in (tidy-notes--headings)
           when (and (not (string< date since))
                     (or (null until) (string< date until)))
           count t))

(defun tidy-notes--char-class (char)
  "Name the class of CHAR: ?a, ?\\; and ?\\\" are all characters."
  (pcase char
    (?\; 'semicolon)
    (?\" 'quote)
    (?\s 'blank)
    (?\C-m 'return)
    ((pred (<= ?0)) 'digit-or-more)
    (_ 'other)))

(defun tidy-notes--numbers ()
  "Numbers of every reading: integers, floats, ratios and radixes."
  (list 42 -7 +3 1.5 -0.25 .5 6.02e23 1e-3 #x1F #o17 #b1010 #24r1k
        ;; A digit inside a name is no number:
        'base64-encode 'utf-8 'org-2))

(define-minor-mode tidy-notes-mode
  "Show note dates in their own face."
  :lighter " Notes"
  :keymap (let ((map (make-sparse-keymap)))
            (define-key map (kbd "C-c n a") #'tidy-notes-add)
            (define-key map [remap sort-lines] #'tidy-notes-sort)
            map)
  (if tidy-notes-mode
      (font-lock-add-keywords nil `((,tidy-notes-heading-regexp 1 'tidy-notes-date)))
    (font-lock-remove-keywords nil `((,tidy-notes-heading-regexp 1 'tidy-notes-date))))
  (font-lock-flush))

(defmacro tidy-notes-with-file (&rest body)
  "Run BODY in the notes buffer, saving it afterwards."
  (declare (indent 0) (debug t))
  `(with-current-buffer (find-file-noselect tidy-notes-file)
     (prog1 (progn ,@body)
       (when tidy-notes--dirty
         (save-buffer)
         (setq tidy-notes--dirty nil)))))

(defun tidy-notes-check ()
  "Signal an error when the notes file has no heading."
  (condition-case err
      (tidy-notes-with-file
        (or (tidy-notes--headings)
            (user-error "No notes in %s" tidy-notes-file)))
    (file-missing (message "No file yet: %S" (cdr err)) nil)
    (error (signal (car err) (cdr err)))))

(ert-deftest tidy-notes-test-count ()
  (with-temp-buffer
    (insert "* 2026-01-02 first\n* 2026-03-04 second ; not a comment\n")
    (should (= (length (tidy-notes--headings)) 2))
    (should (equal (tidy-notes--char-class ?\;) 'semicolon))))

(provide 'tidy-notes)

;;; tidy-notes.el ends here
(message "an unterminated string runs to the end
