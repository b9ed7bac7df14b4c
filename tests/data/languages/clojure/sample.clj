#!/usr/bin/env bb
;; Word counts of a text.
(ns demo.words
  (:require [clojure.string :as str]))

(defn word-counts
  "Counts each word; \"quoted\" ; not a comment."
  [text]
  (let [words (str/split (str/lower-case text) #"\s+")]
    (if (empty? words)
      {}
      (frequencies words))))

(println (word-counts "a b a") \; :done 'sym 42 3.5)
