/**
 * A game for the named-reward creator's tests and pieces: it answers the catalogue, the gear options of a
 * Glacier Peak boss (two saved named helms, one of them from the boss's zone) and the reads of those helms.
 */
import { ScriptedSession } from './builderTesting';
import { objectMeta } from './objectFormTesting';
import { flatProfile } from './mythicTesting';
import { objectRecord } from './prototypeRecords';
import type { ReviewBoss } from '../build/review/reviewPage';
import type { ObjectRecord } from '../build/model/prototypeRecord';
import type { JsonValue } from '../session/gmcpMessage';

export const frostGiant: ReviewBoss = {
  vnum: 4410,
  name: 'the frost giant',
  zone: 44,
  zoneName: 'Glacier Peak',
  bossSize: 6,
  comments: 0,
  keys: ['fight:4410'],
  reviews: [],
};

export const rimeHelm = (): ObjectRecord =>
  objectRecord({
    vnum: 4431,
    revision: 5,
    zone: 44,
    short: 'the Rimewarden helm',
    keywords: 'helm rimewarden',
    minlevel: 30,
    applies: [
      { slot: 0, stat: 'HIT', by: 30 },
      { slot: 1, stat: 'CON', by: 2 },
    ],
    extra: ['NOMAGE', 'GLOW', 'NODROP'],
    mythic_profile: flatProfile(),
    mythic_eligible: true,
  });

export const rewardOptions = {
  zone: 44,
  nextVnum: 4450,
  bossSize: 6,
  templates: [
    {
      vnum: 4431,
      name: 'the Rimewarden helm',
      archetype: 'Tank',
      level: 30,
      stats: 'HIT +30, CON +2',
      sameZone: true,
    },
    {
      vnum: 3215,
      name: 'a crown of bent nails',
      archetype: '',
      level: 10,
      stats: 'HITROLL +1',
      sameZone: false,
    },
  ],
  existingNames: ['the Rimewarden helm', 'a crown of bent nails', 'Rimecrown'],
  inspiration: 'A giant of blue ice stands guard over the pass.',
};

export class RewardCreatorGame extends ScriptedSession {
  /** The options the game answers; a test may swap them before the panel loads. */
  options: Record<string, unknown> = rewardOptions;
  readonly items: ObjectRecord[] = [rimeHelm(), objectRecord()];

  constructor() {
    super('s1', 'direct');
    this.gameApiUrl = 'wss://game.example/engine';
    this.data = { ...this.data, status: { name: 'Tavrin', level: 40 } };
    this.request = (method, params = {}) => {
      this.requests.push({ pkg: method, data: { ...params } });
      const events =
        method === 'Builder.Reviews.GearOptions'
          ? [{ package: 'Builder.Reviews.GearOptions', data: this.options }]
          : [{ package: 'Builder.Result', data: { ok: false, message: `Unknown ${method}.` } }];
      return Promise.resolve({ ok: true, events });
    };
  }

  override gmcp(pkg: string, data?: JsonValue): void {
    super.gmcp(pkg, data);
    const asked = (data ?? {}) as Record<string, unknown>;
    const reply = (answer: string, payload: Record<string, unknown>) =>
      queueMicrotask(() => this.receive(answer, { ...payload, request_id: asked.request_id }));
    if (pkg === 'Builder.Zones') {
      reply('Builder.Zones', { here: 4401 });
      reply('Builder.Meta', objectMeta({ wear: ['TAKE', 'HEAD', 'WIELD', 'FINGER'] }));
    }
    if (pkg === 'Builder.ZoneOverview')
      reply('Builder.ZoneOverview', { rows: [[44, 'Glacier Peak']], more: false });
    if (pkg === 'Builder.Get') {
      const found = this.items.find((record) => record.vnum === asked.vnum && record.kind === asked.kind);
      if (found) reply('Builder.Data', structuredClone(found) as unknown as Record<string, unknown>);
      else reply('Builder.Result', { ok: false, message: 'There is no such prototype.' });
    }
  }
}
