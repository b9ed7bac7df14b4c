;; A small module with memory, a table, a string scanner and a factorial,
;; written to exercise the WebAssembly text words file. "Quotes" stay comment.
(; Block comments (; nest ;) and
   span lines; ;; inside them is no line comment. ;)
(module $sample
  (type $binop (func (param i32 i32) (result i32)))
  (type $thunk (func))

  (import "env" "log" (func $log (param i32 i32)))
  (import "env" "memory" (memory $mem 1 16))
  (import "env" "ratio" (global $ratio f64))

  (global $counter (mut i32) (i32.const 0))
  (global $pi f64 (f64.const 3.14159))
  (global $tiny f32 (f32.const 1.5e-10))
  (global $hex_float f64 (f64.const 0x1.8p3))
  (global $mask i64 (i64.const 0xFFFF_0000))
  (global $big i64 (i64.const -9_223_372_036_854_775_808))
  (global $not_a_number f32 (f32.const nan:0x200000))
  (global $infinity f64 (f64.const -inf))

  (data (i32.const 16) "hello, \"wasm\" ;; not a comment\00")
  (data (i32.const 64) "\de\ad\be\ef\u{1F600}\t\n")

  (table $callbacks 4 funcref)
  (elem (i32.const 0) $add $sub $fact $scan)

  ;; Two binary operations for the table.
  (func $add (type $binop) (param $a i32) (param $b i32) (result i32)
    local.get $a
    local.get $b
    i32.add)

  (func $sub (type $binop)
    (i32.sub (local.get 0) (local.get 1)))

  ;; Recursive factorial on 64-bit integers.
  (func $fact (export "fact") (param $n i64) (result i64)
    (if (result i64) (i64.le_s (local.get $n) (i64.const 1))
      (then (i64.const 1))
      (else
        (i64.mul
          (local.get $n)
          (call $fact (i64.sub (local.get $n) (i64.const 1)))))))

  ;; Counts the bytes up to the first zero.
  (func $scan (export "strlen") (param $ptr i32) (result i32)
    (local $len i32)
    (block $done
      (loop $next
        (br_if $done (i32.eqz (i32.load8_u (i32.add (local.get $ptr) (local.get $len)))))
        (local.set $len (i32.add (local.get $len) (i32.const 1)))
        (br $next)))
    (local.get $len))

  (func $dispatch (export "dispatch") (param $which i32) (param $x i32) (param $y i32) (result i32)
    (call_indirect (type $binop) (local.get $x) (local.get $y) (local.get $which)))

  (func $grow (export "grow") (param $pages i32) (result i32)
    (memory.grow (local.get $pages))
    drop
    memory.size)

  (func $floats (param $x f64) (result f64)
    (f64.add
      (f64.mul (local.get $x) (global.get $ratio))
      (f64.sqrt (f64.convert_i32_s (global.get $counter)))))

  (func $simd (param $v v128) (result v128)
    (i32x4.add (local.get $v) (v128.const i32x4 1 2 3 4)))

  (func $switch (param $k i32) (result i32)
    (block $c (block $b (block $a
      (br_table $a $b $c (local.get $k)))
      (return (i32.const 10)))
      (return (i32.const 20)))
    (i32.const 30))

  (func $main (export "_start")
    (global.set $counter (i32.add (global.get $counter) (i32.const 1)))
    (call $log (i32.const 16) (call $scan (i32.const 16)))
    (drop (call $fact (i64.const 20)))
    (if (i32.gt_u (global.get $counter) (i32.const 100))
      (then unreachable))
    nop)

  (start $main)
)

(assert_return (invoke "fact" (i64.const 5)) (i64.const 120))
(assert_trap (invoke "dispatch" (i32.const 9) (i32.const 1) (i32.const 2)) "undefined element")
(; An unterminated block comment runs to the end of the file
