// @vitest-environment node
// @vitest-environment node
import { LuaFactory } from 'wasmoon';
import { describe, expect, it } from 'vitest';
import {
  firstCharacters,
  runLuaRequest,
  sandboxTexts,
  type LuaWorkerMessage,
  type LuaWorkerRequest,
} from './luaSandbox';

const factory = new LuaFactory();

async function run(code: string, request: Partial<LuaWorkerRequest> = {}): Promise<LuaWorkerMessage[]> {
  const messages: LuaWorkerMessage[] = [];
  await runLuaRequest(factory, { code, matches: [], name: 'Aldric', values: {}, ...request }, (message) =>
    messages.push(message),
  );
  return messages;
}

/** The messages of a run that should fail, with the error text checked apart. */
async function failure(code: string): Promise<{ outputs: LuaWorkerMessage[]; error: string }> {
  const messages = await run(code);
  const last = messages.at(-1);
  if (last?.type !== 'error') throw new Error(`expected an error, got ${JSON.stringify(last)}`);
  return { outputs: messages.slice(0, -1), error: last.text };
}

describe('a Lua run in the sandbox', () => {
  it('opens exactly the base, coroutine, table, string, math and utf8 libraries', async () => {
    const messages = await run(`
      local names = {}
      for _, name in ipairs({"coroutine", "table", "string", "math", "utf8", "io", "os", "package", "debug",
                             "require", "dofile", "loadfile"}) do
        names[#names + 1] = name .. "=" .. type(_G[name])
      end
      echo(table.concat(names, " "))
      echo(utf8.char(72, 228), utf8.len("Hä"), string.upper("x"), math.max(2, 5))
    `);
    expect(messages).toEqual([
      {
        type: 'echo',
        text:
          'coroutine=table table=table string=table math=table utf8=table io=nil os=nil package=nil ' +
          'debug=nil require=nil dofile=nil loadfile=nil',
      },
      { type: 'echo', text: 'Hä\t2\tX\t5' },
      { type: 'done' },
    ]);
  });

  it('loads text chunks and refuses binary ones', async () => {
    const messages = await run(`
      local text = load("return 1 + 1")
      echo(text())
      local binary, problem = load(string.dump(function() return 2 end))
      echo(tostring(binary), problem)
      local viaMode = load(string.dump(function() return 3 end), "dumped", "b")
      echo(tostring(viaMode))
      local withEnv = load("return x", "env", "bt", { x = 7 })
      echo(withEnv())
    `);
    expect(messages.slice(0, 1)).toEqual([{ type: 'echo', text: '2' }]);
    expect(messages[1]).toMatchObject({ type: 'echo', text: expect.stringMatching(/^nil\t.*binary chunk/) });
    expect(messages.slice(2)).toEqual([
      { type: 'echo', text: 'nil' },
      { type: 'echo', text: '7' },
      { type: 'done' },
    ]);
  });

  it('refuses a script that is itself a binary chunk', async () => {
    expect((await failure('\x1bLua\x54\x00')).error).toMatch(/binary chunk/);
  });

  it('gives the script its captures, line, name, values and arguments', async () => {
    const messages = await run(
      `echo(#matches, matches[1], matches[2], line, name, values.name, values.hp, #args, args[1], args[2], arguments)`,
      {
        matches: ['X tells you hi', 'X', 'hi'],
        name: 'Mirelle',
        values: { name: 'Mirelle', hp: 45 },
        args: '  Tank1   now ',
      },
    );
    expect(messages).toEqual([
      { type: 'echo', text: '2\tX\thi\tX tells you hi\tMirelle\tMirelle\t45\t2\tTank1\tnow\t  Tank1   now ' },
      { type: 'done' },
    ]);
    expect(await run('echo(#matches, "[" .. line .. "]", #args, "[" .. arguments .. "]")')).toEqual([
      { type: 'echo', text: '0\t[]\t0\t[]' },
      { type: 'done' },
    ]);
  });

  it('posts sends and echoes in order, with print joining its arguments by tabs', async () => {
    expect(await run('send("kill orc") print("a", nil, 3, true) echo() send("flee")')).toEqual([
      { type: 'send', text: 'kill orc' },
      { type: 'echo', text: 'a\tnil\t3\ttrue' },
      { type: 'echo', text: '' },
      { type: 'send', text: 'flee' },
      { type: 'done' },
    ]);
  });

  it('posts 40 outputs and refuses the 41st with the output error', async () => {
    const { outputs, error } = await failure('for i = 1, 41 do print(i) end');
    expect(outputs).toHaveLength(40);
    expect(outputs.at(-1)).toEqual({ type: 'echo', text: '40' });
    expect(error).toContain(sandboxTexts.tooMuchOutput);
    // Sends count with echoes.
    const mixed = await failure('for i = 1, 20 do send("a") echo("b") end send("c")');
    expect(mixed.outputs).toHaveLength(40);
    expect(mixed.error).toContain(sandboxTexts.tooMuchOutput);
  });

  it.each([
    ['a number', 'send(123)'],
    ['nothing', 'send()'],
    ['a table', 'send({})'],
    ['2,049 characters', 'send(string.rep("a", 2049))'],
    ['2,049 two-byte characters', 'send(string.rep("ä", 2049))'],
  ])('refuses a send of %s', async (_case, code) => {
    const { outputs, error } = await failure(code);
    expect(outputs).toEqual([]);
    expect(error).toContain(sandboxTexts.badSend);
  });

  it('sends a command of exactly 2,048 characters, counted as characters', async () => {
    const messages = await run('send(string.rep("ä", 2048))');
    expect(messages).toEqual([{ type: 'send', text: 'ä'.repeat(2048) }, { type: 'done' }]);
  });

  it('cuts an echo to its first 2,048 characters', async () => {
    const messages = await run('echo(string.rep("b", 5000))');
    expect(messages).toEqual([{ type: 'echo', text: 'b'.repeat(2048) }, { type: 'done' }]);
  });

  it('fails a 20 MB string with the memory error and ends cleanly', async () => {
    const { outputs, error } = await failure(
      'echo("before") local big = string.rep("x", 20000000) echo(#big)',
    );
    expect(outputs).toEqual([{ type: 'echo', text: 'before' }]);
    expect(error).toMatch(/not enough memory/);
    // The run-time is still sound: the next run in a fresh state works.
    expect(await run('echo(#string.rep("x", 1000000))')).toEqual([
      { type: 'echo', text: '1000000' },
      { type: 'done' },
    ]);
  });

  it('reports syntax and run-time errors with their position, cut to 2,048 characters', async () => {
    expect((await failure('echo(')).error).toMatch(/^script:1: /);
    expect((await failure('\n\nlocal x = nil + 1')).error).toMatch(
      /^script:3: attempt to perform arithmetic/,
    );
    expect((await failure('error({})')).error).toBe('(error object is a table value)');
    const long = await failure(`error(string.rep("e", 5000), 0)`);
    expect(long.error).toBe('e'.repeat(2048));
  });

  it('keeps nothing between runs', async () => {
    await run('kept = 1 string.kept = 2');
    expect(await run('echo(tostring(kept), tostring(string.kept))')).toEqual([
      { type: 'echo', text: 'nil\tnil' },
      { type: 'done' },
    ]);
  });

  it('keeps its own outputs when the script replaces tostring', async () => {
    expect(await run('tostring = function() return "x" end utf8 = nil print(1) send("ok")')).toEqual([
      { type: 'echo', text: '1' },
      { type: 'send', text: 'ok' },
      { type: 'done' },
    ]);
  });
});

describe('firstCharacters', () => {
  it.each([
    ['short', 5, 'short'],
    ['abcdef', 3, 'abc'],
    ['😀😀😀', 2, '😀😀'],
    ['', 0, ''],
  ])('cuts %j to %d characters', (text, limit, expected) => {
    expect(firstCharacters(text, limit)).toBe(expected);
  });
});
