import { afterEach, beforeEach } from 'vitest';
import { startSim, type Sim, type SimOptions } from '../sim';
import { EngineTestClient, type Frame } from './engine-client';
import { TelnetTestClient } from './telnet-client';

/** The packages of one answer by name; over the engine interface the reply's own data is under "reply". */
export type Answer = Map<string, Frame>;

/** A builder logged in over one transport, asking requests the way the client does on it. */
export interface BuilderTestClient {
  readonly transport: 'telnet' | 'engine';
  /** Sends a request; resolves with its answer once one of `until` (or a result or error) has arrived. */
  ask(pkg: string, params?: Frame, until?: string[]): Promise<Answer>;
  /** Sends a line of input and waits for the text to contain `fragment`. */
  command(line: string, fragment: string): Promise<void>;
  close(): void;
}

/** The record "Builder.Get" answers for one prototype. */
export const getRecord = async (client: BuilderTestClient, kind: string, vnum: number) =>
  (await client.ask('Builder.Get', { kind, vnum }, ['Builder.Data'])).get('Builder.Data') as Frame;

export async function engineBuilder(sim: Sim, name: string, password: string): Promise<BuilderTestClient> {
  const client = await EngineTestClient.connect(sim.engineUrl);
  await client.login(name, password);
  await client.waitForEvent('Room.Info');
  return {
    transport: 'engine',
    async ask(pkg, params = {}) {
      const reply = await client.request(pkg, params);
      if (reply['ok'] !== true) return new Map([['Builder.Error', { message: reply['error'] }]]);
      const data = (reply['data'] ?? {}) as Frame;
      const events = (Array.isArray(data['events']) ? data['events'] : []) as Frame[];
      return new Map([
        ['reply', data],
        ...events.map((e) => [String(e['package']), e['data'] as Frame] as const),
      ]);
    },
    async command(line, fragment) {
      const seen = client.text().split(fragment).length - 1;
      client.input(line);
      await client.waitForText(fragment, seen + 1);
    },
    close: () => client.close(),
  };
}

let nextRequestId = 1;

export async function telnetBuilder(sim: Sim, name: string, password: string): Promise<BuilderTestClient> {
  const client = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
  await client.waitForText('By what name do you wish to be known? ');
  client.sendLine(name);
  await client.waitForText('Password: ');
  client.sendLine(password);
  await client.waitForGmcp('Char.Status');
  const answerTo = (id: number) =>
    client
      .events()
      .flatMap((e) => (e.kind === 'gmcp' && (e.data as Frame | undefined)?.['request_id'] === id ? [e] : []));
  return {
    transport: 'telnet',
    async ask(pkg, params = {}, until = []) {
      const id = nextRequestId++;
      const last = new Set([...until, 'Builder.Result', 'Builder.Error']);
      client.sendGmcp(pkg, { ...params, request_id: id });
      await client.waitFor(
        () => answerTo(id).some((e) => e.kind === 'gmcp' && last.has(e.package)),
        `waiting for ${pkg}`,
      );
      return new Map(
        answerTo(id).map((e) => [e.kind === 'gmcp' ? e.package : '', (e as { data: Frame }).data]),
      );
    },
    async command(line, fragment) {
      const seen = client.text().split(fragment).length - 1;
      client.sendLine(line);
      await client.waitForText(fragment, seen + 1);
    },
    close: () => client.close(),
  };
}

/** Both transports, for tests that hold on each. */
export const builderTransports = [
  ['telnet', telnetBuilder],
  ['engine', engineBuilder],
] as const;

export type BuilderLogin = typeof engineBuilder;

/**
 * A fresh game for every test, driven by rounds only when asked (with `options` such as the engine's
 * features), and the builders a test logs in, closed after it.
 */
export function freshGame(options: Partial<SimOptions> = {}): {
  readonly sim: Sim;
  login(name: string, password: string, how?: BuilderLogin): Promise<BuilderTestClient>;
  /** The implementor and builder. */
  vorhal(how?: BuilderLogin): Promise<BuilderTestClient>;
  /** The second builder. */
  quill(how?: BuilderLogin): Promise<BuilderTestClient>;
} {
  let current: Sim | undefined;
  const open: BuilderTestClient[] = [];
  beforeEach(async () => {
    current = await startSim({ ...options, telnetPort: 0, enginePort: 0, roundMs: 0 });
  });
  afterEach(async () => {
    for (const client of open.splice(0)) client.close();
    await current?.stop();
  });
  return {
    get sim() {
      if (!current) throw new Error('The game runs only inside a test.');
      return current;
    },
    async login(name, password, how = engineBuilder) {
      const client = await how(this.sim, name, password);
      open.push(client);
      return client;
    },
    vorhal(how) {
      return this.login('Vorhal', 'worldforge', how);
    },
    quill(how) {
      return this.login('Quill', 'blueprint', how);
    },
  };
}
