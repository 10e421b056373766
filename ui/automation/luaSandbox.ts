/**
 * One Lua run in a sandbox: a fresh Lua 5.4 state with a memory ceiling and a small library set, the
 * globals a script is given, and the outputs it may make. The Lua worker runs it once per worker; tests
 * run it under Node with the same Lua run-time.
 *
 * A run ends on its own only when its chunk returns or fails; a run that loops is ended from outside by
 * terminating its worker, which is why nothing here counts time.
 */
import type { LuaEngine, LuaFactory } from 'wasmoon';
import type { RunValues } from './substitutions';

/** What the page sends a Lua worker: one run. */
export interface LuaWorkerRequest {
  readonly code: string;
  /** Index 0 the whole matched line, then the captures. */
  readonly matches: readonly string[];
  readonly name: string;
  readonly values: RunValues;
  readonly args?: string;
}

/** What a Lua worker sends back: any number of outputs, then one "done" or "error". */
export type LuaWorkerMessage =
  | { readonly type: 'send' | 'echo'; readonly text: string }
  | { readonly type: 'done' }
  | { readonly type: 'error'; readonly text: string };

export const sandboxTexts = {
  tooMuchOutput: 'Script produced too much output.',
  badSend: 'send expects a command of up to 2,048 characters.',
} as const;

const enum Limit {
  /** The state's memory ceiling: 12 MiB. */
  MemoryBytes = 12_582_912,
  /** Outputs (sends and echoes) one run may make. */
  Outputs = 40,
  /** Characters of one output, of a command and of an error message. */
  TextCharacters = 2048,
}

/** Lua's status for a chunk that ran to its end. */
const luaOk = 0;

/**
 * Run before the script, in the fresh state: the script's own functions, built over `post` (which hands
 * one output to the page) and the library functions as they are now, so a script that replaces `tostring`
 * or `utf8` cannot change what its outputs become. `load` takes text only: a binary chunk is not checked
 * by the run-time and could corrupt the interpreter.
 */
const prelude = `
local post = ...
local error, select, tostring, type, concat, utf8len = error, select, tostring, type, table.concat, utf8.len
local outputs = 0
local function output(kind, text)
  outputs = outputs + 1
  if outputs > ${Limit.Outputs} then error(${JSON.stringify(sandboxTexts.tooMuchOutput)}, 3) end
  post(kind, text)
end
function send(command)
  if type(command) ~= "string" or (utf8len(command) or #command) > ${Limit.TextCharacters} then
    error(${JSON.stringify(sandboxTexts.badSend)}, 2)
  end
  output("send", command)
end
function echo(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  output("echo", concat(parts, "\\t"))
end
print = echo
dofile, loadfile = nil, nil
local textOnly = load
function load(chunk, chunkname, _, ...)
  return textOnly(chunk, chunkname, "t", ...)
end
`;

/** The libraries a script may use; io, os, package and debug stay closed. */
const libraries = ['_G', 'coroutine', 'table', 'string', 'math', 'utf8'] as const;

/** The first `limit` characters (code points) of `text`. */
export function firstCharacters(text: string, limit: number = Limit.TextCharacters): string {
  if (text.length <= limit) return text;
  let end = 0;
  let count = 0;
  for (const character of text) {
    if (count === limit) break;
    end += character.length;
    count += 1;
  }
  return text.slice(0, end);
}

/** Opens one library into the state's globals. */
function openLibrary(engine: LuaEngine, library: (typeof libraries)[number]): void {
  const { lua, address } = engine.global;
  const open = {
    _G: lua.luaopen_base,
    coroutine: lua.luaopen_coroutine,
    table: lua.luaopen_table,
    string: lua.luaopen_string,
    math: lua.luaopen_math,
    utf8: lua.luaopen_utf8,
  }[library];
  open(address);
  lua.lua_setglobal(address, library);
}

/**
 * Loads `code` as a text chunk named `chunkName` and runs it with `argument` (if any) in protected mode;
 * returns the error message, or undefined when it ran to its end.
 */
function runChunk(
  engine: LuaEngine,
  code: string,
  chunkName: string,
  argument?: unknown,
): string | undefined {
  const state = engine.global;
  const { lua, address } = state;
  const { module } = lua;
  const size = module.lengthBytesUTF8(code);
  const buffer = module._malloc(size + 1);
  let status: number;
  try {
    module.stringToUTF8(code, buffer, size + 1);
    status = lua.luaL_loadbufferx(address, buffer, size, chunkName, 't');
  } finally {
    module._free(buffer);
  }
  if (status === luaOk) {
    const withArgument = argument !== undefined;
    if (withArgument) state.pushValue(argument);
    status = lua.lua_pcallk(address, withArgument ? 1 : 0, 0, 0, 0, null);
  }
  if (status === luaOk) return undefined;
  // A string or number says itself; anything else is named by its type, as the stand-alone interpreter
  // does, because calling its __tostring could fail again outside protected mode.
  const type = lua.lua_type(address, -1);
  const message = lua.lua_isstring(address, -1)
    ? lua.lua_tolstring(address, -1, null)
    : `(error object is a ${lua.lua_typename(address, type)} value)`;
  state.pop();
  return message;
}

/**
 * Runs one request in a fresh state made by `factory` and hands every message to `post`, the last one
 * being "done" or "error". The state is closed whatever happens.
 */
export async function runLuaRequest(
  factory: LuaFactory,
  request: LuaWorkerRequest,
  post: (message: LuaWorkerMessage) => void,
): Promise<void> {
  let engine: LuaEngine | undefined;
  let failure: string | undefined;
  try {
    engine = await factory.createEngine({
      openStandardLibs: false,
      traceAllocations: true,
      enableProxy: false,
    });
    engine.global.setMemoryMax(Limit.MemoryBytes);
    for (const library of libraries) openLibrary(engine, library);
    const argumentsText = request.args ?? '';
    const words = argumentsText.trim() === '' ? [] : argumentsText.trim().split(/\s+/);
    engine.global.set('matches', request.matches.slice(1));
    engine.global.set('line', request.matches[0] ?? '');
    engine.global.set('name', request.name);
    engine.global.set('values', { ...request.values });
    engine.global.set('args', words);
    engine.global.set('arguments', argumentsText);
    const outputTo = (type: 'send' | 'echo', text: string) => post({ type, text: firstCharacters(text) });
    failure = runChunk(engine, prelude, '=sandbox', outputTo) ?? runChunk(engine, request.code, '=script');
  } catch (error) {
    failure = error instanceof Error ? error.message : String(error);
  } finally {
    engine?.global.close();
  }
  post(failure === undefined ? { type: 'done' } : { type: 'error', text: firstCharacters(failure) });
}
