/**
 * A small game for the prototype lifecycle's unit tests: it keeps records by kind and number, answers the
 * prototype requests over GMCP and the history and restore requests on the engine interface, and remembers
 * what it was asked.
 */
import { BuilderClient } from '../session/builder/builderClient';
import type { PrototypeRecord } from '../build/model/prototypeRecord';
import { ScriptedSession } from './builderTesting';
import { mobRecord, objectRecord, roomRecord } from './prototypeRecords';

const blanks = { room: roomRecord, mob: mobRecord, obj: objectRecord };

export type Packages = [string, Record<string, unknown>][];

export class LifecycleGame {
  readonly records = new Map<string, PrototypeRecord>();
  readonly session: ScriptedSession;
  /** How the game answers each package; a test replaces one to make it refuse or misbehave. */
  readonly replies: Record<string, (data: Record<string, unknown>) => Packages> = {
    'Builder.Preview': (data) => this.data(data),
    'Builder.Get': (data) => this.data(data),
    'Builder.New': (data) => {
      const vnum = (data.vnum as number | undefined) ?? 3250;
      const kind = data.kind as PrototypeRecord['kind'];
      this.records.set(`${kind}:${vnum}`, blanks[kind]({ vnum, zone: data.zone as number }));
      return [['Builder.New', { ok: true, vnum }]];
    },
    'Builder.Set': () => [['Builder.Result', { ok: true }]],
    'Builder.Uses': () => [['Builder.Uses', { resets: 1, shops: 0, exits: 2 }]],
    'Builder.Delete': () => [['Builder.Deleted', { ok: true }]],
  };
  history: unknown = { history: [], revision: 9 };

  constructor(target: 'telnet' | 'direct', ...records: PrototypeRecord[]) {
    for (const record of records) this.records.set(`${record.kind}:${record.vnum}`, record);
    this.session = new ScriptedSession('s1', target, async (method) => {
      if (method === 'Builder.History') return this.history;
      if (method === 'Builder.Revert') return { events: [{ package: 'Builder.Result', data: { ok: true } }] };
      throw new Error(`The test game does not answer ${method}.`);
    });
    const send = this.session.gmcp.bind(this.session);
    this.session.gmcp = (pkg, data) => {
      send(pkg, data);
      const reply = this.replies[pkg];
      queueMicrotask(() => this.session.answer(reply ? reply(data as Record<string, unknown>) : []));
    };
  }

  private data(data: Record<string, unknown>): Packages {
    const record = this.records.get(`${data.kind}:${data.vnum}`);
    return record
      ? [['Builder.Data', { ...record }]]
      : [['Builder.Result', { ok: false, message: `There is no ${data.kind} #${data.vnum}.` }]];
  }

  get client(): BuilderClient {
    return new BuilderClient(this.session);
  }

  /** What was sent, without request ids. */
  get sent(): [string, Record<string, unknown>][] {
    return this.session.sent.map(({ pkg, data }) => {
      const { request_id: _id, ...params } = data;
      return [pkg, params];
    });
  }
}

/** The message a promise fails with, or undefined when it does not. */
export const failure = (promise: Promise<unknown>) =>
  promise.then(
    () => undefined,
    (error: Error) => error.message,
  );
