import {
  abilities,
  IMMORTAL_LEVEL,
  knowsAbility,
  maxHitFor,
  maxManaFor,
  maxMoveFor,
  type ClassName,
} from './classes';
import type { MageMark, School } from './attunement';
import type { Insight } from './insight';
import type { Discipline } from './monk';
import type { ItemDef, MobDef } from './world-types';
import type { Room } from './world';
import type { PlayerSession } from './session';
import { BuildingRights } from './builder-rights';

export class Item {
  /** Uses left in a wand (its third value when it is made); other items have none. */
  charges: number;
  /** What zone resets put inside it; the game keeps a container's contents sealed. */
  contents: Item[] = [];

  constructor(
    readonly id: number,
    readonly def: ItemDef,
  ) {
    this.charges = def.type === 'WAND' ? (def.values[2] ?? 0) : 0;
  }

  get name(): string {
    return this.def.name;
  }

  matches(word: string): boolean {
    return keywordMatch(this.def.keywords, word);
  }

  /** The equipment slot it goes to, from its first wear flag other than TAKE. */
  get slot(): string | undefined {
    return this.def.wear.find((flag) => flag !== 'TAKE')?.toLowerCase();
  }
}

export function keywordMatch(keywords: string, word: string): boolean {
  const wanted = word.toLowerCase();
  if (wanted === '') return false;
  return keywords
    .toLowerCase()
    .split(/\s+/)
    .some((keyword) => keyword.startsWith(wanted));
}

/** A buff or debuff with the seconds it has left. */
export interface Affect {
  name: string;
  secondsLeft: number;
  hitroll: number;
  armor: number;
  damroll: number;
}

/** A poison or similar effect that hurts every round, marked in the text by its id. */
export interface OverTimeEffect {
  id: number;
  roundsLeft: number;
  damage: number;
  source: string;
}

/** Anyone who can stand in a room and fight: a player's character or a mobile. */
export abstract class Being {
  room!: Room;
  hp = 1;
  fighting: Being | null = null;
  inventory: Item[] = [];
  readonly equipment = new Map<string, Item>();
  affects: Affect[] = [];
  poison: OverTimeEffect | null = null;
  /** Marks attuned mages' missiles left on it. */
  marks: MageMark[] = [];
  /** What a magic user learned of it and shared. */
  insight: Insight | null = null;

  constructor(readonly id: number) {}

  abstract get name(): string;
  abstract get level(): number;
  abstract get maxHp(): number;
  abstract get isNpc(): boolean;
  abstract matches(word: string): boolean;

  /** First keyword, the word others use to target it. */
  abstract get targetWord(): string;

  protected affectTotal(field: 'hitroll' | 'armor' | 'damroll'): number {
    return this.affects.reduce((sum, affect) => sum + affect[field], 0);
  }

  protected equipmentApply(stat: string): number {
    let total = 0;
    for (const item of this.equipment.values()) {
      for (const apply of item.def.applies ?? []) if (apply.stat === stat) total += apply.by;
    }
    return total;
  }

  armorBonus(): number {
    let total = this.affectTotal('armor');
    for (const item of this.equipment.values()) {
      if (item.def.type === 'ARMOR') total += item.def.values[0] ?? 0;
    }
    return total;
  }

  hitBonus(): number {
    return this.affectTotal('hitroll') + this.equipmentApply('HITROLL');
  }

  damageBonus(): number {
    return this.affectTotal('damroll') + this.equipmentApply('DAMROLL');
  }

  hasAffect(name: string): boolean {
    return this.affects.some((affect) => affect.name === name);
  }

  get hpPercent(): number {
    return this.maxHp <= 0 ? 0 : Math.max(0, Math.round((100 * this.hp) / this.maxHp));
  }

  /** Health band 0 (awful) to 6 (unhurt). */
  get healthBand(): number {
    const pct = this.hpPercent;
    if (pct >= 100) return 6;
    if (pct >= 90) return 5;
    if (pct >= 75) return 4;
    if (pct >= 50) return 3;
    if (pct >= 30) return 2;
    if (pct >= 15) return 1;
    return 0;
  }
}

export class Mobile extends Being {
  private readonly hitPoints: number;

  constructor(
    id: number,
    readonly def: MobDef,
    hitPoints: number,
  ) {
    super(id);
    this.hitPoints = hitPoints;
    this.hp = hitPoints;
  }

  get name(): string {
    return this.def.name;
  }
  get level(): number {
    return this.def.level;
  }
  get maxHp(): number {
    return this.hitPoints;
  }
  get isNpc(): boolean {
    return true;
  }
  get targetWord(): string {
    return this.def.keywords.split(/\s+/)[0] ?? '';
  }
  matches(word: string): boolean {
    return keywordMatch(this.def.keywords, word);
  }
}

/** The game's own music and sound settings of one character. */
export interface MediaPrefs {
  music: boolean;
  musicVolume: number;
  sounds: boolean;
  soundVolume: number;
  alerts: { level: boolean; fade: boolean; lowhp: boolean; hit: boolean };
}

export interface CharacterRecord {
  name: string;
  account: string;
  password: string;
  className: ClassName;
  level: number;
  builder: boolean;
  /** The zones a builder may build in; every zone when absent. */
  zones?: number[];
  room: number;
  gold: number;
  /** Coins this character brings to its account's shared bank when the game starts. */
  bank: number;
  equipment: number[];
  inventory: number[];
}

/** A test companion's tie to the implementor who summoned it. */
export interface CompanionState {
  readonly summoner: Character;
  /** A paused companion stays where it is when its leader moves on. */
  paused: boolean;
  /** What it last said. */
  lastReply: string;
}

export class Character extends Being {
  readonly record: CharacterRecord;
  level: number;
  exp: number;
  gold: number;
  mana = 0;
  mv = 0;
  session: PlayerSession | null = null;
  /** Whom this character follows; its group is the leader's. */
  leader: Character | null = null;
  /** Those who follow this character, in the order they started. */
  followers: Character[] = [];
  grouped = false;
  lastTeller: string | null = null;
  /** The character's own aliases, by name; they come before the account's. */
  readonly aliases = new Map<string, string>();
  /** Landed hits left on the poison coating the wielded blade. */
  envenomCharges = 0;
  /** A magic user's chosen school of magic. */
  attunement: School | null = null;
  /** A monk's way of fighting, and the ki its blows have built. */
  discipline: Discipline = 'mountain';
  ki = 0;
  /** The songs a bard is playing. */
  readonly songs = new Set<string>();
  /** A paladin's guardian angel (an antipaladin's demon) is at its side. */
  guardian = false;
  /** The spell a magic user is channelling onto a foe, with the rounds it has still to run. */
  channel: { readonly spell: string; readonly victim: Being; rounds: number } | null = null;
  /** The health per cent of a druid's spirit companion; null without one. */
  spirit: number | null = null;
  /** The room a character enters again after logging out, dying or the game restarting. */
  homeRoom: number;
  /** The zones it may build in and those it owns. */
  readonly building: BuildingRights;
  /** What makes it a test companion summoned beside a mortal party; null for a player's character. */
  companion: CompanionState | null = null;
  media: MediaPrefs = {
    music: true,
    musicVolume: 60,
    sounds: true,
    soundVolume: 80,
    alerts: { level: true, fade: true, lowhp: true, hit: false },
  };

  constructor(id: number, record: CharacterRecord, exp: number) {
    super(id);
    this.record = record;
    this.level = record.level;
    this.exp = exp;
    this.gold = record.gold;
    this.homeRoom = record.room;
    this.building = new BuildingRights(record);
    this.hp = this.maxHp;
    this.mana = this.maxMana;
    this.mv = this.maxMv;
  }

  get name(): string {
    return this.record.name;
  }
  get className(): ClassName {
    return this.record.className;
  }
  get account(): string {
    return this.record.account;
  }
  /** Holds a building right of any kind. */
  get builder(): boolean {
    return this.building.any;
  }
  /** Whether this character may build in a zone: through an all-zone grant, that zone's grant or ownership. */
  buildsIn(zone: number): boolean {
    return this.building.buildsIn(zone);
  }
  get isImmortal(): boolean {
    return this.level >= IMMORTAL_LEVEL;
  }
  get maxHp(): number {
    return maxHitFor(this.className, this.level);
  }
  get maxMana(): number {
    return maxManaFor(this.className, this.level);
  }
  get maxMv(): number {
    return maxMoveFor(this.level);
  }
  get isNpc(): boolean {
    return false;
  }
  get targetWord(): string {
    return this.name.toLowerCase();
  }
  matches(word: string): boolean {
    return word.length > 0 && this.name.toLowerCase().startsWith(word.toLowerCase());
  }

  knownAbilities(): string[] {
    return abilities
      .filter((ability) => knowsAbility(this.className, this.level, ability))
      .map((ability) => ability.name);
  }

  /** The leader of this character's group, or itself when it leads or walks alone. */
  get groupLeader(): Character {
    return this.leader?.grouped && this.grouped ? this.leader : this;
  }
}
