// todo-store.ts - a tiny observable to-do store with persistence.
// Quotes in comments start nothing: don't, "half
/* Block comment with a 'quote', a "double" and a // marker. */

import { EventEmitter } from "events";
import type { Readable } from 'stream';

/**
 * A single task. JSDoc with `backticks`, {@link TodoStore} and a "quote".
 * @param title the text shown to the user
 */
export interface Todo {
  readonly id: number;
  title: string;
  done: boolean;
  tags?: string[];
  due?: Date | null;
}

type Filter = "all" | "open" | "done";
type Listener = (todos: readonly Todo[]) => void;

enum Priority {
  Low = 0x01,
  Normal = 0b10,
  High = 0o4,
}

const MAX_TODOS = 1_000;
const RATIO = 1.5e-3, HALF = .5, BIG = 9007199254740993n;

// Keywords inside identifiers stay plain: newTodo, classic, returnValue, format_if, typeofItem
let newTodo: Todo | undefined, classic = false, returnValue = 0, format_if = "", typeofItem = null;

const TRICKY = [
  "a // not a comment",
  'a /* not a comment */ either',
  "escaped \"quotes\" and a backslash \\",
  'ends with a backslash \\',
  "apostrophe ' inside",
  'double " inside',
  `template with ${MAX_TODOS} and "quotes" and 'apostrophes'`,
  `multi-line template
   with a // marker and /* no comment */
   done`,
];

@sealed
export class TodoStore extends EventEmitter {
  #todos: Todo[] = [];
  #nextId = 1;
  private listeners = new Set<Listener>();
  static readonly storageKey = "todo-store:v1";

  constructor(private readonly storage: Storage | null = null) {
    super();
    this.load();
  }

  get count(): number {
    return this.#todos.length;
  }

  add(title: string, tags: string[] = []): Todo {
    if (this.#todos.length >= MAX_TODOS) {
      throw new RangeError(`cannot keep more than ${MAX_TODOS} todos`);
    }
    const todo: Todo = { id: this.#nextId++, title: title.trim(), done: false, tags };
    this.#todos = [...this.#todos, todo];
    this.changed();
    return todo;
  }

  toggle(id: number): void {
    this.#todos = this.#todos.map((t) => (t.id === id ? { ...t, done: !t.done } : t));
    this.changed();
  }

  remove(id: number): boolean {
    const before = this.#todos.length;
    this.#todos = this.#todos.filter((t) => t.id !== id);
    if (this.#todos.length === before) return false;
    this.changed();
    return true;
  }

  list(filter: Filter = "all"): readonly Todo[] {
    switch (filter) {
      case "open":
        return this.#todos.filter((t) => !t.done);
      case "done":
        return this.#todos.filter((t) => t.done);
      default:
        return this.#todos;
    }
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private changed(): void {
    this.save();
    for (const listener of this.listeners) listener(this.#todos);
    this.emit("change", this.#todos);
  }

  private save(): void {
    this.storage?.setItem(TodoStore.storageKey, JSON.stringify(this.#todos));
  }

  private load(): void {
    const raw = this.storage?.getItem(TodoStore.storageKey) ?? "[]";
    try {
      const parsed = JSON.parse(raw) as unknown;
      if (Array.isArray(parsed)) {
        this.#todos = parsed.filter(isTodo);
        this.#nextId = Math.max(0, ...this.#todos.map((t) => t.id)) + 1;
      }
    } catch (error) {
      console.warn('could not read "%s": %o', TodoStore.storageKey, error);
    } finally {
      this.emit("loaded");
    }
  }
}

function isTodo(value: unknown): value is Todo {
  if (typeof value !== "object" || value === null) return false;
  const v = value as Record<string, unknown>;
  return typeof v.id === "number" && typeof v.title === "string" && typeof v.done === "boolean";
}

export async function* streamTitles(store: TodoStore): AsyncGenerator<string> {
  for (const todo of store.list()) {
    await new Promise((resolve) => setTimeout(resolve, 0));
    yield todo.title;
  }
}

export default function summary(store: TodoStore): string {
  const open = store.list("open").length;
  const done = store.list("done").length;
  const label = open === 0 ? 'all done' : `${open} open`;
  return `${label}, ${done} done (${((done / Math.max(1, store.count)) * 100).toFixed(1)}%)`;
}

declare module "todo-format" {
  export function format(todo: Todo): string;
}

namespace Parse {
  export const COMMENT = /\/\*\s*todo\*\//gu;  // a regular expression with a comment marker
  export const tidy = (s: string): string => s.replace(/(\]|[0-9])\s+(?=")/u, "$1");
  export function isPath(p: string): boolean {
    return /^[/\\]/.test(p) && p.length / 2 > 1;
  }
}

abstract class Shape {
  abstract area(): number;
  protected describe(): string {
    return `${this.constructor.name} of ${this.area() > 1 ? `area ${this.area()}` : "no area"}`;
  }
}
type Keys = keyof Todo;
export type { Keys as TodoKeys };
const kinds = { type: "todo", module: "store", declare: false };  // object keys stay plain

const store = new TodoStore(typeof localStorage !== "undefined" ? localStorage : null);
store.add("write the report", ["work"]);
store.add('buy "good" coffee');
console.log(summary(store), NaN, Infinity, void 0, delete store.count, "key" in store);
promise.then(() => 1).catch(() => 2).finally(() => 3);  // keywords as property names stay plain

/* An unterminated comment runs to the end of the file:
store.add("never");
