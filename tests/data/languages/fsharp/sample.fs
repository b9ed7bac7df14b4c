/// Parses and evaluates small arithmetic expressions.
/// A "// inside a doc comment" stays comment.
module Calc.Expr

open System
open System.Collections.Generic

(* Block comments nest in F#:
   (* this inner comment closes first *)
   and the outer one goes on until here. *)

type Token =
    | Number of float
    | Ident of string
    | Op of char
    | LParen
    | RParen

type Expr =
    | Const of float
    | Var of string
    | Binary of op: char * left: Expr * right: Expr
    | Call of name: string * args: Expr list

[<RequireQualifiedAccess>]
type Error =
    | UnexpectedEnd
    | Unexpected of Token
    | Unknown of string

exception EvalError of string

let private isOp (c: char) = "+-*/^".IndexOf c >= 0

let tokenize (text: string) : Token list =
    let rec loop i acc =
        if i >= text.Length then List.rev acc
        else
            match text.[i] with
            | c when Char.IsWhiteSpace c -> loop (i + 1) acc
            | '(' -> loop (i + 1) (LParen :: acc)
            | ')' -> loop (i + 1) (RParen :: acc)
            | c when isOp c -> loop (i + 1) (Op c :: acc)
            | c when Char.IsDigit c || c = '.' ->
                let j = Seq.findIndex (fun k -> not (Char.IsDigit text.[k] || text.[k] = '.'))
                                     (seq { i .. text.Length - 1 } |> Seq.append <| [ text.Length ])
                loop j (Number (float (text.Substring(i, j - i))) :: acc)
            | c -> failwithf "unexpected character '%c' at %d" c i
    loop 0 []

let rec eval (env: IDictionary<string, float>) expr =
    match expr with
    | Const v -> v
    | Var name ->
        match env.TryGetValue name with
        | true, v -> v
        | false, _ -> raise (EvalError $"unknown variable {name}")
    | Binary ('+', l, r) -> eval env l + eval env r
    | Binary ('-', l, r) -> eval env l - eval env r
    | Binary ('*', l, r) -> eval env l * eval env r
    | Binary ('/', l, r) -> eval env l / eval env r
    | Binary (op, _, _) -> raise (EvalError (sprintf "bad operator %c" op))
    | Call ("max", args) -> args |> List.map (eval env) |> List.max
    | Call (name, _) -> raise (EvalError $"unknown function {name}")

/// A generic helper: 'T is a type parameter, not a character.
let memoize (f: 'T -> 'U) : 'T -> 'U when 'T : equality =
    let cache = Dictionary<'T, 'U>()
    fun x ->
        match cache.TryGetValue x with
        | true, v -> v
        | _ ->
            let v = f x
            cache.[x] <- v
            v

let numbers = [ 0; 42; 1_000; 0x1F; 0b1010; 0o17; 3.14; 1e-6; 2.5f; 10L; 255uy; 1.0m ]
let chars = [ 'a'; '\n'; '\''; '\\'; '\u0041'; '"' ]
let strings =
    [ "tab:\t quote:\" end"
      @"C:\temp\ and ""doubled"" quotes"
      """triple "quoted" (* not a comment *)"""
      $"interpolated {1 + 1} value"
      "bytes"B ]

let fetchAll (urls: string list) =
    async {
        let! pages =
            urls
            |> List.map (fun url -> async { return url.Length })
            |> Async.Parallel
        do! Async.Sleep 10
        return Array.sum pages
    }

#if DEBUG
let trace msg = printfn "[trace] %s" msg
#else
let trace _ = ()
#endif

[<EntryPoint>]
let main argv =
    let env = dict [ "x", 2.0; "y", 3.0 ]
    try
        let value = eval env (Binary ('+', Var "x", Call ("max", [ Const 1.0; Var "y" ])))
        printfn "%g" value
        0
    with
    | EvalError msg ->
        eprintfn "error: %s" msg
        1

(* an unterminated comment runs to the end of the file
