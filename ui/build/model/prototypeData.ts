/**
 * Reads a "Builder.Data" payload into a `PrototypeRecord`. Absent fields take their empty value; a field of
 * the wrong shape stops the read with a sentence naming it, so no editor ever works on a record it could
 * not save back exactly.
 */
import type {
  Dice,
  Look,
  MobForgeRule,
  MobRecord,
  MythicDrop,
  ObjectApply,
  ObjectRecord,
  PrototypeKind,
  PrototypeRecord,
  RoomExit,
  RoomMotion,
  RoomRecord,
} from './prototypeRecord';
import type { MythicProfile } from '../loot/mythicProfile';
import { procedureEntryOf, type ProcedureEntry, type ProcedureList } from '../loot/procedures';
import { isJsonRecord } from '../../common/jsonShape';

type Json = Readonly<Record<string, unknown>>;

export const UNKNOWN_PROTOTYPE_KIND = 'The game sent a prototype of an unknown kind.';
export const PROTOTYPE_WITHOUT_NUMBER = 'The game sent a prototype without a valid number.';

const KIND_WORDS: Record<PrototypeKind, string> = { room: 'room', mob: 'mob', obj: 'object' };

/** Reads the fields of one record, naming the record in every refusal. */
class FieldReader {
  constructor(
    private readonly data: Json,
    private readonly name: string,
  ) {}

  fail(field: string): never {
    throw new Error(`Could not read the ${field} field the game sent for ${this.name}.`);
  }

  text(field: string, from: Json = this.data): string {
    const value = from[field];
    if (value === undefined || value === null) return '';
    if (typeof value === 'string') return value;
    if (typeof value === 'number') return String(value);
    return this.fail(field);
  }

  number(field: string, from: Json = this.data, absent = 0): number {
    const value = from[field];
    if (value === undefined || value === null) return absent;
    return typeof value === 'number' && Number.isFinite(value) ? value : this.fail(field);
  }

  flag(field: string, from: Json = this.data): boolean {
    const value = from[field];
    if (value === undefined || value === null) return false;
    return typeof value === 'boolean' ? value : this.fail(field);
  }

  names(field: string, from: Json = this.data): string[] {
    return this.list(field, from, (item) => (typeof item === 'string' ? item : this.fail(field)));
  }

  numbers(field: string, from: Json = this.data): number[] {
    return this.list(field, from, (item) =>
      typeof item === 'number' && Number.isFinite(item) ? item : this.fail(field),
    );
  }

  records<T>(field: string, read: (item: Json) => T, from: Json = this.data): T[] {
    return this.list(field, from, (item) => (isJsonRecord(item) ? read(item) : this.fail(field)));
  }

  record(field: string, from: Json = this.data): Json | null {
    const value = from[field];
    if (value === undefined || value === null) return null;
    return isJsonRecord(value) ? value : this.fail(field);
  }

  private list<T>(field: string, from: Json, read: (item: unknown) => T): T[] {
    const value = from[field];
    if (value === undefined || value === null) return [];
    return Array.isArray(value) ? value.map(read) : this.fail(field);
  }
}

const isWholeNumber = (value: unknown): value is number => Number.isSafeInteger(value);

function procedures(read: FieldReader, data: Json): ProcedureList | undefined {
  const specs = read.record('specs', data);
  if (specs === null) return undefined;
  const entry = (item: unknown): ProcedureEntry =>
    procedureEntryOf(item) ?? read.fail('special procedure list');
  const list = Array.isArray(specs.list) ? specs.list.map(entry) : read.fail('special procedure list');
  return {
    ...(specs.saved !== undefined && { saved: specs.saved }),
    ...(specs.unnamed !== undefined && { unnamed: specs.unnamed }),
    list,
  };
}

function looks(read: FieldReader, data: Json): Look[] {
  return read.records(
    'looks',
    (look) => ({ words: read.text('words', look), text: read.text('text', look) }),
    data,
  );
}

function room(read: FieldReader, data: Json): Omit<RoomRecord, keyof BaseFields> {
  const exit = (item: Json): RoomExit => {
    const resetState = item.resetState;
    if (
      resetState !== undefined &&
      resetState !== null &&
      resetState !== 0 &&
      resetState !== 1 &&
      resetState !== 2
    )
      read.fail('exit');
    return {
      dir: read.text('dir', item),
      to: read.number('to', item, -1),
      key: read.number('key', item, -1),
      keywords: read.text('keywords', item),
      door: read.names('door', item),
      ...(item.description !== undefined && { description: read.text('description', item) }),
      ...(resetState !== undefined && { resetState }),
    };
  };
  const motionData = read.record('motion', data);
  const motion: RoomMotion | null = motionData && {
    destination: read.number('destination', motionData),
    interval: read.number('interval', motionData),
    ignoreFly: read.flag('ignoreFly', motionData),
    ignoreBoat: read.flag('ignoreBoat', motionData),
    text: read.text('text', motionData),
  };
  return {
    kind: 'room',
    name: read.text('name'),
    description: read.text('description'),
    sector: read.text('sector'),
    flags: read.names('flags'),
    exits: read.records('exits', exit),
    looks: looks(read, data),
    ...(data.looks_cut !== undefined && { looks_cut: read.flag('looks_cut') }),
    motion,
  };
}

function dice(read: FieldReader, field: string): Dice {
  const values = read.numbers(field);
  if (values.length === 0) return [0, 0, 0];
  return values.length === 3 ? (values as Dice) : read.fail(field);
}

function mob(read: FieldReader, data: Json): Omit<MobRecord, keyof BaseFields> {
  const drop = (item: Json): MythicDrop => ({
    source: read.number('source', item),
    chance: read.number('chance', item),
    ...(item.configuredChance !== undefined &&
      item.configuredChance !== null && { configuredChance: read.number('configuredChance', item) }),
    ...(item.override !== undefined && item.override !== null && { override: read.flag('override', item) }),
  });
  const forgeData = read.record('forge');
  const forge: MobForgeRule | null = forgeData && {
    tier: read.number('tier', forgeData),
    chance: read.number('chance', forgeData),
    theme: read.number('theme', forgeData),
    bias: read.number('bias', forgeData),
    cap: read.number('cap', forgeData),
  };
  const forgeZone = read.record('forgeZone');
  const mythic = read.record('mythic');
  const bossSize = data.bossSize;
  return {
    kind: 'mob',
    keywords: read.text('keywords'),
    short: read.text('short'),
    long: read.text('long'),
    description: read.text('description'),
    level: read.number('level'),
    alignment: read.number('alignment'),
    gold: read.number('gold'),
    exp: read.number('exp'),
    armor: read.number('armor'),
    hitroll: read.number('hitroll'),
    position: read.number('position'),
    ...(data.defaultPosition !== undefined &&
      data.defaultPosition !== null && { defaultPosition: read.number('defaultPosition') }),
    sex: read.number('sex'),
    hitdice: dice(read, 'hitdice'),
    damdice: dice(read, 'damdice'),
    flags: read.names('flags'),
    affects: read.names('affects'),
    forge,
    ...(forgeZone && {
      forgeZone: { theme: read.number('theme', forgeZone), chance: read.number('chance', forgeZone) },
    }),
    mythic: mythic && drop(mythic),
    ...(Array.isArray(data.mythics) && { mythics: read.records('mythics', drop) }),
    ...(bossSize !== undefined && { bossSize: bossSize === null ? null : read.number('bossSize') }),
  };
}

const isRoll = (value: unknown): boolean =>
  Array.isArray(value) &&
  value.length === 4 &&
  value.every((n) => typeof n === 'number' && Number.isFinite(n));
const isNumberList = (value: unknown): boolean =>
  Array.isArray(value) && value.every((n) => typeof n === 'number' && Number.isFinite(n));

/** The shape the edit model reads; `validateMythicProfile` judges the values. */
function isProfile(value: Json): boolean {
  const grade = (item: unknown) =>
    isJsonRecord(item) &&
    typeof item.bonusChance === 'number' &&
    isNumberList(item.dice) &&
    isNumberList(item.armor) &&
    Array.isArray(item.stats) &&
    item.stats.every(isRoll) &&
    Array.isArray(item.bonus) &&
    item.bonus.every(isRoll) &&
    (item.more === undefined || isNumberList(item.more)) &&
    (item.linkedBranches === undefined ||
      (Array.isArray(item.linkedBranches) &&
        item.linkedBranches.every(
          (branch: unknown) =>
            isJsonRecord(branch) &&
            isRoll(branch.third) &&
            Array.isArray(branch.fourth) &&
            branch.fourth.every(isRoll),
        )));
  return (
    (value.revision === undefined || typeof value.revision === 'string') &&
    (value.minLevel === undefined || typeof value.minLevel === 'number') &&
    isNumberList(value.weights) &&
    Array.isArray(value.grades) &&
    value.grades.every(grade)
  );
}

function object(read: FieldReader, data: Json): Omit<ObjectRecord, keyof BaseFields> {
  const apply = (item: Json): ObjectApply => ({
    slot: read.number('slot', item),
    stat: read.text('stat', item),
    by: read.number('by', item),
  });
  const profile = read.record('mythic_profile');
  if (profile !== null && !isProfile(profile)) read.fail('Mythic profile');
  return {
    kind: 'obj',
    keywords: read.text('keywords'),
    short: read.text('short'),
    long: read.text('long'),
    action: read.text('action'),
    ...(data.look !== undefined && data.look !== null && { look: read.text('look') }),
    ...(Array.isArray(data.looks) && { looks: looks(read, data) }),
    type: read.text('type'),
    minlevel: read.number('minlevel'),
    weight: read.number('weight'),
    cost: read.number('cost'),
    rent: read.number('rent'),
    values: read.numbers('values'),
    wear: read.names('wear'),
    extra: read.names('extra'),
    extra2: read.names('extra2'),
    spells: read.names('spells'),
    perms: read.names('perms'),
    applies: read.records('applies', apply),
    mythic_profile: profile === null ? null : (structuredClone(profile) as unknown as MythicProfile),
    ...(data.mythic_eligible !== undefined && { mythic_eligible: read.flag('mythic_eligible') }),
    ...(data.mythic_omitted !== undefined && { mythic_omitted: read.flag('mythic_omitted') }),
    ...(data.supportedExtra2Flags !== undefined && {
      supportedExtra2Flags: read.names('supportedExtra2Flags'),
    }),
  };
}

type BaseFields = Pick<
  PrototypeRecord,
  'vnum' | 'revision' | 'zone' | 'specs' | 'unavailableFields' | 'unavailableFieldReasons'
>;

/** The checked record of a "Builder.Data" payload; throws a sentence naming what could not be read. */
export function parsePrototypeRecord(payload: unknown): PrototypeRecord {
  const data: Json = isJsonRecord(payload) ? payload : {};
  const kind = data.kind;
  if (kind !== 'room' && kind !== 'mob' && kind !== 'obj') throw new Error(UNKNOWN_PROTOTYPE_KIND);
  if (!isWholeNumber(data.vnum) || data.vnum < 0) throw new Error(PROTOTYPE_WITHOUT_NUMBER);
  const read = new FieldReader(data, `${KIND_WORDS[kind]} #${data.vnum}`);
  const reasons = read.record('unavailableFieldReasons');
  const base: BaseFields = {
    vnum: data.vnum,
    ...(isWholeNumber(data.revision) && { revision: data.revision }),
    ...(data.zone !== undefined && data.zone !== null && { zone: read.number('zone') }),
    ...(data.specs !== undefined && data.specs !== null && { specs: procedures(read, data) }),
    ...(data.unavailableFields !== undefined && { unavailableFields: read.names('unavailableFields') }),
    ...(reasons && {
      unavailableFieldReasons: Object.fromEntries(
        Object.keys(reasons).map((field) => [field, read.text(field, reasons)]),
      ),
    }),
  };
  const fields = kind === 'room' ? room(read, data) : kind === 'mob' ? mob(read, data) : object(read, data);
  return { ...base, ...fields } as PrototypeRecord;
}
