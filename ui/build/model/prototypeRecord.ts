/**
 * The saved prototypes a builder edits, as the game sends them in "Builder.Data", and the pieces of a save:
 * the batch operations, the engine's validation and the saved revisions.
 */
import type { MythicProfile } from '../loot/mythicProfile';
import type { ProcedureList } from '../loot/procedures';
import type { FieldEdit, PrototypeKind } from '../../session/builder/prototypeRequests';

export type { FieldEdit, PrototypeKind };

interface RecordBase {
  kind: PrototypeKind;
  vnum: number;
  /** The game's revision of the record; a game may leave it out. */
  revision?: number;
  zone?: number;
  specs?: ProcedureList;
  /** Fields the engine cannot edit, with a sentence for each where the game gives one. */
  unavailableFields?: string[];
  unavailableFieldReasons?: Record<string, string>;
}

export interface Look {
  words: string;
  text: string;
}

/** A door reset: 0 open, 1 closed, 2 closed and locked. */
export type DoorResetState = 0 | 1 | 2;

export interface RoomExit {
  dir: string;
  /** Destination room; -1 leads nowhere. */
  to: number;
  /** Key object; -1 none. */
  key: number;
  keywords: string;
  door: string[];
  description?: string;
  resetState?: DoorResetState | null;
  /** Draft only: dig or update the reciprocal exit too. */
  bothWays?: boolean;
  /** Draft only: copy door, key and reset state to the reciprocal exit. */
  syncReciprocal?: boolean;
}

export interface RoomMotion {
  /** Room the current carries things to; 0 is off. */
  destination: number;
  interval: number;
  ignoreFly: boolean;
  ignoreBoat: boolean;
  text: string;
}

export interface RoomRecord extends RecordBase {
  kind: 'room';
  name: string;
  description: string;
  sector: string;
  flags: string[];
  exits: RoomExit[];
  looks: Look[];
  looks_cut?: boolean;
  motion: RoomMotion | null;
}

export interface MobForgeRule {
  tier: number;
  /** Per mille. */
  chance: number;
  theme: number;
  bias: number;
  cap: number;
}

/** A named Mythic drop of a boss; chances are per mille. */
export interface MythicDrop {
  source: number;
  chance: number;
  configuredChance?: number;
  override?: boolean;
}

export type Dice = [count: number, sides: number, bonus: number];

export interface MobRecord extends RecordBase {
  kind: 'mob';
  keywords: string;
  short: string;
  long: string;
  description: string;
  level: number;
  alignment: number;
  gold: number;
  exp: number;
  armor: number;
  hitroll: number;
  position: number;
  defaultPosition?: number;
  sex: number;
  hitdice: Dice;
  damdice: Dice;
  flags: string[];
  affects: string[];
  forge: MobForgeRule | null;
  forgeZone?: { theme: number; chance: number };
  mythic: MythicDrop | null;
  mythics?: MythicDrop[];
  bossSize?: number | null;
}

export interface ObjectApply {
  slot: number;
  stat: string;
  by: number;
}

export interface ObjectRecord extends RecordBase {
  kind: 'obj';
  keywords: string;
  short: string;
  long: string;
  action: string;
  look?: string;
  looks?: Look[];
  type: string;
  minlevel: number;
  weight: number;
  cost: number;
  rent: number;
  values: number[];
  wear: string[];
  extra: string[];
  extra2: string[];
  spells: string[];
  perms: string[];
  applies: ObjectApply[];
  mythic_profile: MythicProfile | null;
  mythic_eligible?: boolean;
  mythic_omitted?: boolean;
  supportedExtra2Flags?: string[];
}

export type PrototypeRecord = RoomRecord | MobRecord | ObjectRecord;

/** One field edit of one prototype inside "Builder.Validate" and "Builder.Batch". */
export interface BatchOperation {
  kind: PrototypeKind;
  vnum: number;
  field: string;
  value: string;
}

export interface BatchValidation {
  ok: boolean;
  errors: { message: string }[];
  changes: unknown;
  /** "<kind>:<vnum>" to the revision the engine holds. */
  revisions: Record<string, number>;
}

/** A saved revision; `before` null means it created the prototype, `after` null that it deleted it. */
export interface RevisionEntry {
  id: number;
  summary: string;
  actor: string;
  created: number;
  before: unknown;
  after: unknown;
}

/**
 * Another prototype's fields staged into the open one: the draft starts from `base`, and the save first asks
 * the game to copy from `source` (all fields, or "copystats" for the stats alone).
 */
export interface StagedCopy {
  mode: 'copy' | 'copystats';
  source: number;
  base: PrototypeRecord;
  /** The source's revision when it was staged, if the game gave one. */
  sourceRevision?: number;
}
