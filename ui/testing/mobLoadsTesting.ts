/**
 * A mobile's spawns as the game's "Builder.Loads" answer lists them, and a builder game that answers with
 * them, for tests and the workbench page.
 */
import type { PrototypeRecord } from '../build/model/prototypeRecord';
import type { JsonValue } from '../session/gmcpMessage';
import { FixtureBuilderGame } from './fixtureBuilderGame';

export const guardPostSpawn = {
  zone: 32,
  line: 4,
  editable: true,
  room: 3205,
  roomName: 'A Guard Post',
  max: 1,
  chance: 100,
  items: [
    { line: 5, c: 'E', vnum: 3215, name: 'a crown of bent nails', chance: 50, slot: 6 },
    { line: 6, c: 'G', vnum: 3220, name: 'a rusty key', chance: 100 },
  ],
};

/** A game that reads `records` and answers where each mobile of `spawns` loads. */
export class MobLoadsGame extends FixtureBuilderGame {
  constructor(
    records: readonly PrototypeRecord[],
    private readonly spawns: Readonly<Record<number, readonly unknown[]>>,
  ) {
    super(records);
  }

  override gmcp(pkg: string, data?: JsonValue): void {
    super.gmcp(pkg, data);
    const { request_id, kind, vnum } = (data ?? {}) as Record<string, unknown>;
    if (pkg !== 'Builder.Loads' || kind !== 'mob' || typeof vnum !== 'number') return;
    queueMicrotask(() =>
      this.receive('Builder.Loads', { request_id, vnum, resets: this.spawns[vnum] ?? [] }),
    );
  }
}
