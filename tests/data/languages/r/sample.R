#!/usr/bin/env Rscript
# Summarise a numeric vector.
summarise <- function(x, na.rm = TRUE) {
  if (is.null(x) || length(x) == 0L) return(NA_real_)
  s <- 'single # not a comment'
  m <- mean(x, na.rm = na.rm)
  cat(sprintf("mean = %.2f, \"quoted\"\n", m))
  invisible(list(mean = m, n = 1e3, hex = 0x1F))
}
for (i in seq_len(3)) summarise(c(1.5, 2, NaN, Inf))
