import type { EngineTestClient } from './engine-client';

/** Game text without colours and the game's own codes, for reading sentences. */
export function plain(text: string): string {
  return text.replace(codes('ESC\\[[0-9;?]*[A-Za-z]|ESC\\][^BELESC]*(BEL|ESC\\\\)'), '');
}

/** A regular expression in which ESC and BEL stand for those control characters. */
export function codes(source: string, flags = 'g'): RegExp {
  return new RegExp(source.replaceAll('ESC', '\\x1b').replaceAll('BEL', '\\x07'), flags);
}

/** Sends one command and waits for the prompt that follows its answer. */
export async function command(client: EngineTestClient, line: string): Promise<void> {
  const prompts = client.frames().filter((f) => f.type === 'prompt').length;
  client.input(line);
  await client.waitFor(
    () => client.frames().filter((f) => f.type === 'prompt').length > prompts,
    `waiting for the answer to "${line}"`,
  );
}

/** The last data of an event package, or undefined. */
export function last(client: EngineTestClient, pkg: string): unknown {
  const all = client.events(pkg);
  return all[all.length - 1];
}
