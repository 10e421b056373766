/**
 * For random drafts of rooms, mobiles and objects, the edits `diffPrototype` makes, saved into the simulator
 * (whose own edit code applies them) on both transports, give back the draft's values: the record read back
 * holds what the builder drafted, field by field, as compared here without the diff's own code.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { playing, startSessionWorld, type SessionWorld } from './sessionHarness';
import type {
  Look,
  MobRecord,
  ObjectRecord,
  PrototypeRecord,
  RoomExit,
  RoomRecord,
} from '../../../ui/build/model/prototypeRecord';
import type { BuilderMeta } from '../../../ui/session/builder/prototypeRequests';

let world: SessionWorld;
let builder: typeof import('../../../ui/session/builder/builderClient');
let protos: typeof import('../../../ui/session/builder/prototypeRequests');
let data: typeof import('../../../ui/build/model/prototypeData');
let windowSave: typeof import('../../../ui/build/model/windowSave');

beforeAll(async () => {
  world = await startSessionWorld();
  builder = await import('../../../ui/session/builder/builderClient');
  protos = await import('../../../ui/session/builder/prototypeRequests');
  data = await import('../../../ui/build/model/prototypeData');
  windowSave = await import('../../../ui/build/model/windowSave');
});

afterAll(async () => {
  await world?.stop();
});

/** A small seeded generator (mulberry32), so a failing draft can be made again from its seed. */
function randomSource(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (min: number, max: number) => min + Math.floor(next() * (max - min + 1));
  const chance = (p: number) => next() < p;
  const pick = <T>(items: readonly T[]): T => items[int(0, items.length - 1)];
  const subset = <T>(items: readonly T[]) => items.filter(() => chance(0.3));
  const words = ['ember', 'stone', 'quiet', 'gate', 'river', 'ash', 'lantern', 'moss', 'iron', 'veil'];
  const phrase = (count = int(1, 4)) => Array.from({ length: count }, () => pick(words)).join(' ');
  /** Text as a builder's text area gives it: sometimes with carriage returns and trailing blanks. */
  const typed = () => {
    const text = Array.from({ length: int(1, 3) }, () => phrase(int(2, 6))).join(chance(0.5) ? '\r\n' : '\n');
    return chance(0.4) ? `${text}\r\n  ` : text;
  };
  return { int, chance, pick, subset, phrase, typed };
}
type Random = ReturnType<typeof randomSource>;

const cleaned = (text: string | undefined) => (text ?? '').replace(/\r/g, '').trimEnd();
const sorted = (names: readonly string[]) => [...names].sort();
const lookKey = (words: string) => words.trim().toLowerCase().replace(/\s+/g, ' ');
const stored = (looks: readonly Look[] | undefined) =>
  (looks ?? [])
    .filter((look) => lookKey(look.words) !== '' && cleaned(look.text) !== '')
    .map((look) => ({ words: look.words.trim(), text: cleaned(look.text) }))
    .sort((a, b) => lookKey(a.words).localeCompare(lookKey(b.words)));

/** What the game stores of a record, written out independently of the diff's comparison. */
function storedValues(record: PrototypeRecord, telnet: boolean) {
  if (record.kind === 'room') {
    const exits = record.exits
      .filter((exit) => exit.to >= 0)
      .map((exit) => ({
        dir: exit.dir,
        to: exit.to,
        key: exit.key,
        keywords: cleaned(exit.keywords),
        description: cleaned(exit.description),
        door: exit.door.length > 0,
        resetState: exit.door.length > 0 ? (exit.resetState ?? null) : null,
      }))
      .sort((a, b) => a.dir.localeCompare(b.dir));
    const motion =
      record.motion && record.motion.destination > 0
        ? { ...record.motion, text: cleaned(record.motion.text) }
        : null;
    return {
      name: cleaned(record.name),
      description: cleaned(record.description),
      sector: record.sector,
      flags: sorted(record.flags),
      exits,
      looks: stored(record.looks),
      motion,
    };
  }
  if (record.kind === 'mob') {
    const drops = record.mythics ?? (record.mythic ? [record.mythic] : []);
    return {
      texts: [record.keywords, record.short, record.long, record.description].map(cleaned),
      numbers: [
        record.level,
        record.alignment,
        record.gold,
        record.exp,
        record.armor,
        record.hitroll,
        record.position,
        record.sex,
      ],
      ...(telnet && { defaultPosition: record.defaultPosition }),
      dice: [record.hitdice, record.damdice],
      flags: sorted(record.flags),
      affects: sorted(record.affects),
      forge: record.forge,
      bossSize: record.bossSize ?? null,
      drops: drops.map((drop) => [drop.source, drop.configuredChance ?? drop.chance, drop.override === true]),
    };
  }
  return {
    texts: [record.keywords, record.short, record.long, record.action].map(cleaned),
    type: record.type,
    numbers: [record.minlevel, record.weight, record.cost, record.rent, ...record.values.slice(0, 4)],
    wear: sorted(record.wear),
    extra: sorted(record.extra),
    extra2: sorted(record.extra2),
    applies: record.applies.map((apply) => [apply.slot, apply.stat, apply.by]),
    looks: stored(record.looks),
  };
}

function roomDraft(saved: RoomRecord, meta: BuilderMeta, r: Random): RoomRecord {
  const exits: RoomExit[] = saved.exits.flatMap((exit): RoomExit[] => {
    if (r.chance(0.2)) return [];
    if (!r.chance(0.4)) return [exit];
    const door = r.chance(0.5) ? ['ISDOOR'] : [];
    return [
      {
        ...exit,
        keywords: door.length ? r.phrase(1) : '',
        description: r.typed(),
        door,
        resetState: door.length ? r.pick([0, 1, 2] as const) : null,
      },
    ];
  });
  const free = meta.dirs.filter(
    (dir) => !exits.some((exit) => exit.dir === dir) && !saved.exits.some((e) => e.dir === dir),
  );
  if (free.length > 0 && r.chance(0.4))
    exits.push({
      dir: r.pick(free),
      to: 1200,
      key: -1,
      keywords: '',
      door: [],
      description: r.typed(),
      resetState: null,
    });
  const looks = [
    ...saved.looks
      .filter(() => r.chance(0.6))
      .map((look) => (r.chance(0.5) ? { ...look, text: r.typed() } : look)),
    ...Array.from({ length: r.int(0, 2) }, (_, i) => ({
      words: `${r.phrase(1)}${r.int(0, 1e6)}${i} ${r.phrase(1)}`,
      text: r.typed(),
    })),
  ];
  return {
    ...saved,
    name: r.chance(0.5) ? r.phrase() : saved.name,
    description: r.chance(0.5) ? r.typed() : saved.description,
    sector: r.pick(meta.sectors),
    flags: r.subset(meta.room_flags),
    exits,
    looks,
    motion: r.chance(0.5)
      ? {
          destination: 1200,
          interval: r.int(1, 3600),
          ignoreFly: r.chance(0.5),
          ignoreBoat: r.chance(0.5),
          text: r.typed(),
        }
      : null,
  };
}

/**
 * A mobile draft. Over telnet the default position is drafted too: a game shows an unset default position as
 * the position, so a draft that moved only the position would read back with a default it did not ask for;
 * the drafted default is therefore always a new one, which the game then holds as set.
 */
function mobDraft(
  saved: MobRecord,
  meta: BuilderMeta,
  items: readonly number[],
  r: Random,
  telnet: boolean,
): MobRecord {
  const names = (field: string) => (Array.isArray(meta[field]) ? (meta[field] as unknown[]).length : 0);
  const drops = Array.from({ length: r.int(0, 3) }, () => {
    const chance = r.int(1, 1000);
    return { source: r.pick(items), chance, configuredChance: chance, override: r.chance(0.5) };
  });
  return {
    ...saved,
    short: r.phrase(),
    long: r.chance(0.5) ? r.typed() : saved.long,
    description: r.chance(0.5) ? r.typed() : saved.description,
    level: r.int(1, 39),
    alignment: r.int(-1000, 1000),
    gold: r.int(0, 100_000),
    exp: r.int(0, 1_000_000),
    armor: r.int(-100, 100),
    hitroll: r.int(-20, 50),
    position: r.int(0, meta.positions.length - 1),
    ...(telnet && {
      defaultPosition: r.pick(meta.positions.map((_, i) => i).filter((i) => i !== saved.defaultPosition)),
    }),
    sex: r.int(0, 2),
    hitdice: [r.int(1, 20), r.int(1, 12), r.int(0, 500)],
    damdice: [r.int(1, 6), r.int(1, 10), r.int(0, 20)],
    flags: ['ISNPC', ...r.subset(meta.action.filter((flag) => flag !== 'ISNPC'))],
    affects: r.subset(meta.affects),
    forge: r.chance(0.5)
      ? {
          tier: r.int(0, names('forge_brackets')),
          chance: r.int(1, 1000),
          theme: r.int(0, names('forge_themes')),
          bias: r.int(0, names('forge_archetypes')),
          cap: r.int(0, 100),
        }
      : null,
    bossSize: r.pick([null, 3, 6, 9, 12]),
    mythic: drops[0] ?? null,
    mythics: drops,
  };
}

function objectDraft(saved: ObjectRecord, meta: BuilderMeta, r: Random): ObjectRecord {
  const statNames = meta.apply.filter((name) => name !== 'NONE');
  const looks = saved.looks && [
    ...saved.looks.filter(() => r.chance(0.6)),
    ...Array.from({ length: r.int(0, 2) }, (_, i) => ({
      words: `${r.phrase(1)}${r.int(0, 1e6)}${i}`,
      text: r.typed(),
    })),
  ];
  return {
    ...saved,
    keywords: r.phrase(),
    short: r.phrase(),
    long: r.chance(0.5) ? r.typed() : saved.long,
    action: r.chance(0.5) ? r.phrase() : saved.action,
    ...(looks && { looks }),
    type: r.pick(meta.item_types),
    minlevel: r.int(0, 40),
    weight: r.int(0, 1000),
    cost: r.int(0, 100_000),
    rent: r.int(0, 10_000),
    values: [...Array.from({ length: 4 }, () => r.int(-100, 100)), ...saved.values.slice(4)],
    wear: r.subset(meta.wear),
    extra: r.subset(meta.extra),
    extra2: r.subset(meta.extra2),
    applies: Array.from({ length: r.int(0, 6) }, (_, slot) => ({
      slot,
      stat: r.pick(statNames),
      by: r.int(-127, 127) || 1,
    })),
  };
}

const SEEDS = Array.from({ length: 12 }, (_, i) => 7919 * (i + 1));

describe.each<['telnet' | 'direct']>([['telnet'], ['direct']])('random drafts saved over %s', (target) => {
  it.each([
    ['room', 3001],
    ['mob', 3263],
    ['obj', 3020],
  ] as const)('a %s #%i reads back as drafted', async (kind, vnum) => {
    const { session } = await playing(world, target, 'Vorhal', 'worldforge');
    const client = new builder.BuilderClient(session);
    const { meta } = await protos.zones(client);
    const read = async () => data.parsePrototypeRecord(await protos.get(client, kind, vnum));
    const items = (await protos.listRows(client, 'obj', 30)).map((row) => Number(row[0]));
    for (const seed of SEEDS) {
      const r = randomSource(seed + vnum);
      const saved = await read();
      const draft =
        saved.kind === 'room'
          ? roomDraft(saved, meta, r)
          : saved.kind === 'mob'
            ? mobDraft(saved, meta, items, r, target === 'telnet')
            : objectDraft(saved as ObjectRecord, meta, r);
      const result = await windowSave.saveWindowDraft({
        client,
        saved,
        draft,
        staged: null,
        proposal: null,
        meta,
        directApi: session.directApi,
      });
      expect(result.status, `seed ${seed}`).toMatch(/^Saved (and verified )?\d+ changes?\./);
      const telnet = target === 'telnet';
      expect(storedValues(await read(), telnet), `seed ${seed}`).toEqual(storedValues(draft, telnet));
    }
    client.dispose();
  });
});
