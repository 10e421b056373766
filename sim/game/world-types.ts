/** Definitions of the world's prototypes, the one model behind the game and its export files. */

/** Direction indexes as the world export numbers them. */
export const directions = [
  { name: 'north', short: 'n', reverse: 2 },
  { name: 'east', short: 'e', reverse: 3 },
  { name: 'south', short: 's', reverse: 0 },
  { name: 'west', short: 'w', reverse: 1 },
  { name: 'up', short: 'u', reverse: 5 },
  { name: 'down', short: 'd', reverse: 4 },
  { name: 'northeast', short: 'ne', reverse: 8 },
  { name: 'southeast', short: 'se', reverse: 9 },
  { name: 'southwest', short: 'sw', reverse: 6 },
  { name: 'northwest', short: 'nw', reverse: 7 },
] as const;

export type Direction = 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9;

export const sectors = [
  'inside',
  'city',
  'field',
  'forest',
  'hills',
  'mountain',
  'water',
  'underwater',
  'air',
  'cave',
] as const;
export type Sector = (typeof sectors)[number];

export type PlaceKind =
  | 'bank'
  | 'vault'
  | 'reception'
  | 'blacksmith'
  | 'guild'
  | 'healer'
  | 'luthier'
  | 'post'
  | 'shop'
  | 'pets'
  | 'donation'
  | 'healing'
  | 'gateway'
  | 'board';

export interface DoorDef {
  keyword: string;
  /** State after every zone reset. */
  closed: boolean;
  locked: boolean;
  /** The item that unlocks it, when it has a lock. */
  key?: number;
  /** No lock pick opens it. */
  pickproof?: boolean;
  /** Zone resets leave it as it is instead of closing it again. */
  noReset?: boolean;
}

export interface ExitDef {
  dir: Direction;
  to: number;
  door?: DoorDef;
  /** What a character sees looking that way. */
  description?: string;
  /** Words naming a way without a door (a door carries its own). */
  keywords?: string;
}

/** Something in a room or on an item a character can look at by its keywords. */
export interface LookDef {
  words: string;
  text: string;
}

/** A current that carries things in the room elsewhere every `interval` seconds. */
export interface MotionDef {
  destination: number;
  interval: number;
  ignoreFly: boolean;
  ignoreBoat: boolean;
  text: string;
}

/** A special procedure: [name, chance %, skip-below flag, five arguments, damage category]. */
export type ProcedureDef = [string, number, number, number, number, number, number, number, number];

/** A mobile's own Forge rule: bracket, chance per mille, look, class bias and drops per kill (0 = zone's). */
export interface ForgeRuleDef {
  tier: number;
  chance: number;
  theme: number;
  bias: number;
  cap: number;
}

/** A named Mythic item a boss drops; chances per mille. */
export interface MythicDropDef {
  source: number;
  /** The chance the builder set; the boss size's default replaces it unless `override`. */
  configuredChance: number;
  override: boolean;
}

/** One quality's roll table of a named Mythic item (the wire record, kept as the game stores it). */
export interface MythicGradeDef {
  bonusChance: number;
  more?: [number, number];
  dice: [number, number, number, number];
  armor: [number, number];
  stats: [number, number, number, number][];
  bonus: [number, number, number, number][];
  linkedBranches?: { third: [number, number, number, number]; fourth: [number, number, number, number][] }[];
}

export interface MythicProfileDef {
  revision?: string;
  minLevel?: number;
  weights: number[];
  grades: MythicGradeDef[];
}

/** A zone picture fitted to the zone's outline, or of a chosen size shifted from the zone's centre. */
export type ArtworkLayoutDef =
  { mode: 'fit' } | { mode: 'manual'; width: number; height: number; dx?: number; dy?: number };

export interface ZoneDef {
  vnum: number;
  name: string;
  low: number;
  high: number;
  about: string;
  town?: boolean;
  /** Left out of the public export; only a builder's private export holds it. */
  codexHidden?: boolean;
  place?: 'world' | 'shelf' | 'hidden';
  artwork?: string;
  /** How the artwork picture sits on the zone; the picture's default square when absent. */
  artworkLayout?: ArtworkLayoutDef;
  /** Fixed position of the zone on the world map. */
  position?: [number, number];
  /** Soundtrack number (1-25) played while a character is in the zone. */
  track?: number;
  /** The bosses the world map names, as builders chose them; the bosses loaded in the zone when absent. */
  bosses?: number[];
  /** The level range the world map shows instead of the one its mobiles give. */
  levelOverride?: [number, number];
  /** The world map shows the zone's forged-loot rule. */
  forgeShown?: boolean;
}

export interface RoomDef {
  vnum: number;
  name: string;
  description: string;
  zone: number;
  sector: Sector;
  x: number;
  y: number;
  floor: number;
  exits: ExitDef[];
  flags?: string[];
  deathtrap?: boolean;
  place?: { kind: PlaceKind; label: string };
  /** Mobiles loaded here at every zone reset. */
  mobs?: number[];
  /** Items lying here after every zone reset. */
  items?: number[];
  looks?: LookDef[];
  motion?: MotionDef | null;
  specs?: ProcedureDef[];
}

export interface ItemDef {
  vnum: number;
  name: string;
  keywords: string;
  /** How it looks lying on the floor. */
  ground: string;
  type: string;
  wear: string[];
  level: number;
  values: number[];
  flags?: string[];
  applies?: { stat: string; by: number }[];
  spells?: string[];
  weight: number;
  cost: number;
  rent?: number;
  /** Items zone resets load inside this container; the Library lists them, the game keeps them sealed. */
  contains?: number[];
  /** What a character sees using it. */
  action?: string;
  looks?: LookDef[];
  extra2?: string[];
  /** Affects the item lends its wearer for as long as it is worn. */
  perms?: string[];
  mythicProfile?: MythicProfileDef | null;
  specs?: ProcedureDef[];
}

export interface MobDef {
  vnum: number;
  name: string;
  keywords: string;
  /** How it looks standing in a room. */
  standing: string;
  level: number;
  hitDice: [number, number, number];
  damageDice: [number, number, number];
  armor: number;
  hitroll: number;
  alignment: number;
  gold: number;
  exp: number;
  flags: string[];
  /** Items it wears (loaded at reset). */
  wears?: number[];
  /** Items it carries (loaded at reset). */
  carries?: number[];
  boss?: boolean;
  /** The game hints that it guards treasure the Library does not list. */
  hiddenTreasure?: boolean;
  /** An over-time effect its hits may start. */
  poison?: { chance: number; rounds: number; damage: number };
  /** What a character sees looking at it. */
  description?: string;
  sex?: number;
  /** Indexes into the game's position names. */
  position?: number;
  defaultPosition?: number;
  affects?: string[];
  forge?: ForgeRuleDef | null;
  mythics?: MythicDropDef[];
  /** The recommended group size of a boss: 3, 6, 9 or 12 characters. */
  bossSize?: number | null;
  specs?: ProcedureDef[];
}

export interface ShopDef {
  keeper: number;
  room: number;
  sells: number[];
}

export interface WorldDef {
  zones: ZoneDef[];
  rooms: RoomDef[];
  items: ItemDef[];
  mobs: MobDef[];
  shops: ShopDef[];
}
