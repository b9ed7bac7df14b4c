(* A word counter and a small queue, written to exercise the OCaml words file. *)

(** Documentation comments are comments too. *)

open Printf

(* Comments (* nest *) in OCaml; a "string" inside one stays a comment. *)

let version = "1.4.2"
let max_words = 1_000_000
let ratio = 0.75
let big_ratio = 1.5e10
let mask = 0xFF_FF
let perms = 0o755
let bits = 0b1010
let newline = '\n'
let quote = '\''
let backslash = '\\'
let letter = 'x'
let decimal_char = '\065'
let hex_char = '\x41'

let greeting = "Hello, \"world\"!\n\t(* not a comment *)"
let long_text =
  "first line \
   second line, continued with a backslash"

type colour = Red | Green | Blue | Rgb of int * int * int

type 'a tree =
  | Leaf
  | Node of 'a tree * 'a * 'a tree

type person = {
  name : string;
  mutable age : int;
  tags : string list;
}

exception Empty_queue of string

module Queue : sig
  type 'a t
  val create : unit -> 'a t
  val push : 'a -> 'a t -> unit
  val pop : 'a t -> 'a
end = struct
  type 'a t = { mutable front : 'a list; mutable back : 'a list }

  let create () = { front = []; back = [] }

  let push x q = q.back <- x :: q.back

  let rec pop q =
    match q.front, q.back with
    | x :: rest, _ -> q.front <- rest; x
    | [], [] -> raise (Empty_queue "pop on an empty queue")
    | [], back -> q.front <- List.rev back; q.back <- []; pop q
end

let colour_name = function
  | Red -> "red"
  | Green -> "green"
  | Blue -> "blue"
  | Rgb (r, g, b) -> sprintf "#%02x%02x%02x" r g b

let rec insert cmp x = function
  | Leaf -> Node (Leaf, x, Leaf)
  | Node (l, y, r) as node ->
    if cmp x y < 0 then Node (insert cmp x l, y, r)
    else if cmp x y > 0 then Node (l, y, insert cmp x r)
    else node

let rec fold f acc = function
  | Leaf -> acc
  | Node (l, x, r) -> fold f (f (fold f acc l) x) r

let count_words ?(separator = ' ') ~text () =
  let words = String.split_on_char separator text in
  List.length (List.filter (fun w -> w <> "") words)

let word2count = Hashtbl.create 16
let x1 = 3 and x2 = 4

let add_word w =
  let n = try Hashtbl.find word2count w with Not_found -> 0 in
  Hashtbl.replace word2count w (n + 1)

class counter (start : int) =
  object (self)
    val mutable count = start
    method get = count
    method incr = count <- count + 1; self#get
    initializer assert (start >= 0)
  end

let () =
  let q = Queue.create () in
  for i = 1 to 10 do
    Queue.push (i * 2) q
  done;
  for i = 10 downto 1 do
    ignore i
  done;
  let total = ref 0 in
  while !total < 5 do
    total := !total + Queue.pop q
  done;
  let tree = List.fold_left (fun t x -> insert compare x t) Leaf [ 5; 3; 8; 1 ] in
  let sum = fold ( + ) 0 tree in
  let c = new counter 0 in
  ignore (c#incr);
  let person = { name = "Ada"; age = 36; tags = [ "math"; "engines" ] } in
  person.age <- person.age + 1;
  printf "%s %d %d %b %s\n" person.name sum (count_words ~text:greeting ())
    (x1 + x2 > 6 && true || false) (colour_name (Rgb (255, 128, 0)));
  let lazy_value = lazy (float_of_int max_words *. ratio) in
  printf "%.2f %d\n" (Lazy.force lazy_value) (mask land perms lor bits);
  if big_ratio > 1.0 then print_endline version;
  List.iter add_word [ "a"; "b"; "a" ];
  ignore (newline, quote, backslash, letter, decimal_char, hex_char, long_text)

(* An unterminated comment runs to the end of the file
let never = "reached"
