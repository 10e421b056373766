import { AccountSettings } from './account-settings';
import { AccountBook } from './account-holdings';
import { Character, Mobile, type Affect, type Being, type CharacterRecord } from './beings';
import { experienceTable, MAX_LEVEL } from './classes';
import { combatRound, stopFighting } from './combat';
import { alertWanted, musicCue, soundCue, type AlertName } from './media';
import { isMage, wearMarks } from './attunement';
import { channelRound } from './channel';
import { payForSongs } from './bard';
import { ebbKi } from './monk';
import { BossLayouts } from './boss-layouts';
import { charAffects, charStatus, charVitals, groupInfo, groupMembers, roomInfo, roomMobs } from './packages';
import { Colour, colour } from './markup';
import { reportFault } from './faults';
import { procedureRound } from './procedure-rounds';
import { HelpFiles } from './help-files';
import { RecipeBook } from './assemblies';
import { PrototypeStore } from './prototypes';
import { companionsLeave } from './test-companions';
import { Deployments } from './deployments';
import { seedTriggers, TriggerStore } from './triggers';
import { World, type Room } from './world';
import type { WorldDef } from './world-types';
import { NEVER_RESETS, RESETS_WHEN_EMPTY, type ZoneSettings } from './zone-settings';
import { Random } from '../random';
import { Forge } from './forge';
import { ReviewDesk } from './review-desk';
import type { JsonValue } from '../json';

export interface GameOptions {
  world: WorldDef;
  accounts: CharacterRecord[];
  seed: number;
  /** Address every media cue names, the game web site's audio folder. */
  mediaBase: string;
  /** Seconds one combat round stands for (affects count down by it). */
  roundSeconds: number;
}

/** Rounds between two regeneration steps and between two zone resets. */
const REGEN_EVERY = 5;
const RESET_EVERY = 60;
export const TEMPLE_ROOM = 3007;

/**
 * The one game world behind every connection, telnet and engine interface alike: the characters
 * with their state, who is online, and the rounds that drive fights, buffs and resets.
 */
export class Game {
  readonly random: Random;
  readonly world: World;
  /** Set once at start when the simulator serves the files itself. */
  mediaBase: string;
  readonly roundSeconds: number;
  private readonly characters = new Map<string, Character>();
  /** Characters in the world, in the order they entered. */
  readonly online: Character[] = [];
  /** The client settings each account keeps. */
  readonly accountSettings = new AccountSettings();
  /** The vault, aliases, prompt and records each account keeps. */
  readonly accounts = new AccountBook();
  /** The world's prototypes as builders edit them, with their revisions and history. */
  readonly prototypes: PrototypeStore = new PrototypeStore(this);
  /** The Boss Builder's default list and presets, shared by every builder. */
  readonly bossLayouts = new BossLayouts();
  /** The Forge's tables, its engine access and the record of handed-out loot. */
  readonly forge = new Forge();
  /** The help files `help` reads and builders edit. */
  readonly help = new HelpFiles();
  /** The crafting recipes builders edit. */
  readonly recipes = new RecipeBook();
  /** Test companions in the world, in the order they were summoned. */
  readonly testCompanions: Character[] = [];
  /** The world's DG triggers with their drafts, revisions, attachments and runtime errors. */
  readonly triggers = new TriggerStore();
  /** The deployment service beside the engine, with its realms, jobs and tokens. */
  readonly deployments = new Deployments();
  /** The implementors' two-person review of every boss encounter. */
  readonly reviews = new ReviewDesk(
    () => this.world,
    (zone) => this.zoneSettings(zone).forge,
    (vnum) => this.prototypes.revision('obj', vnum),
  );
  round = 0;
  private nextEffect = 1;

  /** Minutes between two zone resets, as the zones' settings give them. */
  get resetMinutes(): number {
    return Math.max(1, Math.round((RESET_EVERY * this.roundSeconds) / 60));
  }

  constructor(options: GameOptions) {
    this.random = new Random(options.seed);
    this.world = new World(options.world, this.random);
    this.mediaBase = options.mediaBase;
    this.roundSeconds = options.roundSeconds;
    seedTriggers(this.triggers);
    for (const record of options.accounts) {
      const ch = new Character(this.world.newId(), record, experienceTable[record.level] ?? 0);
      for (const vnum of record.equipment) {
        if (!this.world.itemDefs.has(vnum)) continue;
        const item = this.world.createItem(vnum);
        if (item.slot && !ch.equipment.has(item.slot)) ch.equipment.set(item.slot, item);
        else ch.inventory.push(item);
      }
      for (const vnum of record.inventory) {
        if (this.world.itemDefs.has(vnum)) ch.inventory.push(this.world.createItem(vnum));
      }
      this.accounts.of(record.account).bank += record.bank;
      this.characters.set(record.name.toLowerCase(), ch);
    }
  }

  character(name: string): Character | undefined {
    return this.characters.get(name.toLowerCase());
  }

  /** Gives a character another name; it logs in and is greeted under the new one from now on. */
  rename(ch: Character, name: string): void {
    const kept = [...this.characters.values()];
    ch.record.name = name;
    // Rebuilt rather than moved, so that the characters keep the accounts file's order.
    this.characters.clear();
    for (const each of kept) this.characters.set(each.name.toLowerCase(), each);
  }

  /** The names of the characters of one account (compared without case), in the accounts file's order. */
  accountCharacters(account: string): string[] {
    return this.accountMembers(account).map((ch) => ch.name);
  }

  /** The characters of one account (compared without case), in the accounts file's order. */
  accountMembers(account: string): Character[] {
    const wanted = account.toLowerCase();
    return [...this.characters.values()].filter((ch) => ch.account.toLowerCase() === wanted);
  }

  /** Every character of the game, in the accounts file's order. */
  everyCharacter(): Character[] {
    return [...this.characters.values()];
  }

  characterNames(): string[] {
    return [...this.characters.values()].map((ch) => ch.name);
  }

  findOnline(name: string): Character | undefined {
    const wanted = name.toLowerCase();
    return (
      this.online.find((ch) => ch.name.toLowerCase() === wanted) ??
      this.online.find((ch) => ch.name.toLowerCase().startsWith(wanted))
    );
  }

  newEffectId(): number {
    return this.nextEffect++;
  }

  /** Places a character that just logged in into its room. */
  enter(ch: Character): void {
    const room = this.world.room(ch.homeRoom) ?? this.world.room(TEMPLE_ROOM);
    if (!room) throw new Error('The world has no room to enter.');
    this.online.push(ch);
    this.place(ch, room);
    this.toRoom(room, `${ch.name} has entered the game.\n`, ch);
  }

  /**
   * Takes a character out of the world: it stops fighting, leaves its group and its room, and lets go of the
   * help entry it held open.
   */
  leave(ch: Character): void {
    const at = this.online.indexOf(ch);
    if (at < 0) return;
    companionsLeave(this, ch);
    stopFighting(this, ch);
    this.help.release(ch.name);
    this.unfollow(ch);
    for (const follower of [...ch.followers]) this.unfollow(follower);
    ch.homeRoom = ch.room.vnum;
    this.online.splice(at, 1);
    const room = ch.room;
    this.remove(ch);
    this.toRoom(room, `${ch.name} has left the game.\n`);
    this.roomChanged(room);
  }

  /** Puts a being into a room without any message. */
  place(being: Being, room: Room): void {
    being.room = room;
    if (being instanceof Character) {
      if (!room.characters.includes(being)) room.characters.push(being);
    } else if (being instanceof Mobile) {
      if (!room.mobs.includes(being)) room.mobs.push(being);
    }
  }

  remove(being: Being): void {
    const list: Being[] = being instanceof Character ? being.room.characters : being.room.mobs;
    const at = list.indexOf(being);
    if (at >= 0) list.splice(at, 1);
  }

  /** Sends text to everyone in a room except those named. */
  toRoom(room: Room, text: string, ...except: Being[]): void {
    for (const ch of room.characters) if (!except.includes(ch)) ch.session?.print(text);
  }

  gmcp(ch: Character, pkg: string, data?: JsonValue): void {
    ch.session?.gmcp(pkg, data);
  }

  sendStatus(ch: Character): void {
    this.gmcp(ch, 'Char.Status', charStatus(ch));
  }

  sendVitals(ch: Character): void {
    this.gmcp(ch, 'Char.Vitals', charVitals(ch));
    // Whether an attunement holds follows the mana.
    if (isMage(ch) && ch.attunement !== null) this.sendStatus(ch);
    this.groupChanged(ch);
  }

  sendAffects(ch: Character): void {
    this.gmcp(ch, 'Char.Affects', charAffects(ch));
    this.groupChanged(ch);
  }

  sendRoom(ch: Character): void {
    this.gmcp(ch, 'Room.Info', roomInfo(ch.room));
    this.gmcp(ch, 'Room.Mobs', roomMobs(ch));
  }

  /** Everyone in the room gets the new list of occupants. */
  roomChanged(room: Room): void {
    for (const ch of room.characters) this.gmcp(ch, 'Room.Mobs', roomMobs(ch));
  }

  /** Every member of the character's group gets the group's new state. */
  groupChanged(ch: Character): void {
    const members = groupMembers(ch);
    if (members.length < 2) return;
    for (const member of members) this.gmcp(member, 'Group', groupInfo(member));
  }

  /** Starts or stops following; leaving a leader also leaves its group. */
  follow(ch: Character, leader: Character | null): void {
    this.unfollow(ch);
    if (!leader || leader === ch) return;
    ch.leader = leader;
    leader.followers.push(ch);
  }

  unfollow(ch: Character): void {
    const leader = ch.leader;
    if (!leader) {
      if (ch.grouped && ch.followers.every((f) => !f.grouped)) ch.grouped = false;
      return;
    }
    const wasGrouped = ch.grouped && leader.grouped;
    const others = wasGrouped ? groupMembers(ch) : [];
    leader.followers = leader.followers.filter((f) => f !== ch);
    ch.leader = null;
    ch.grouped = false;
    if (leader.followers.every((f) => !f.grouped)) leader.grouped = false;
    if (!wasGrouped) return;
    this.gmcp(ch, 'Group');
    for (const member of others) {
      if (member === ch) continue;
      if (member.grouped) this.gmcp(member, 'Group', groupInfo(member));
      else this.gmcp(member, 'Group');
    }
  }

  playSound(ch: Character, alert: AlertName): void {
    if (!ch.session?.options.media || !alertWanted(ch, alert)) return;
    ch.session.gmcp('Client.Media.Play', soundCue(this.mediaBase, alert, ch.media.soundVolume, false));
  }

  playZoneMusic(ch: Character): void {
    if (!ch.session?.options.media || !ch.media.music) return;
    const track = ch.room.zone.track;
    if (track === undefined) return;
    ch.session.gmcp('Client.Media.Play', musicCue(this.mediaBase, track, ch.media.musicVolume, false));
  }

  addAffect(ch: Character, affect: Affect): void {
    ch.affects = [...ch.affects.filter((a) => a.name !== affect.name), affect];
    this.sendAffects(ch);
  }

  /** Experience with level gains; a level gain is announced with text, status and a sound. */
  gainExperience(ch: Character, amount: number, source: string): void {
    if (amount <= 0 || ch.level >= MAX_LEVEL) return;
    ch.exp += amount;
    this.gmcp(ch, 'Progress.Event', { kind: 'experience', amount, source });
    let raised = false;
    while (ch.level < MAX_LEVEL && ch.exp >= (experienceTable[ch.level + 1] ?? Infinity)) {
      ch.level++;
      raised = true;
      ch.session?.print(colour(`You raise a level! You are now level ${ch.level}.\n`, Colour.levelUp));
    }
    if (!raised) return;
    ch.hp = ch.maxHp;
    ch.mana = ch.maxMana;
    ch.mv = ch.maxMv;
    this.sendStatus(ch);
    this.sendVitals(ch);
    this.playSound(ch, 'level');
  }

  gainGold(ch: Character, amount: number, source: string): void {
    if (amount <= 0) return;
    ch.gold += amount;
    ch.session?.print(
      `You get ${colour(`${amount} gold coin${amount === 1 ? '' : 's'}`, Colour.gold)} from ${source}.\n`,
    );
    this.gmcp(ch, 'Progress.Event', { kind: 'gold', amount, source });
  }

  /** One round of the game: fights, then effects and buffs, then regeneration and resets. */
  tick(): void {
    try {
      this.round++;
      this.runRound();
    } catch (error) {
      reportFault(`round ${this.round}`, error);
    }
  }

  private runRound(): void {
    combatRound(this);
    procedureRound(this);
    channelRound(this);
    wearMarks(this);
    ebbKi(this);
    payForSongs(this);
    this.tickEffects();
    if (this.round % REGEN_EVERY === 0) this.regenerate();
    const due = this.zonesDue();
    if (due.length > 0) {
      this.world.reset(due);
      for (const ch of this.online) this.gmcp(ch, 'Room.Mobs', roomMobs(ch));
    }
  }

  /** A zone's settings; its minutes are the game's own until a builder changes them. */
  zoneSettings(zone: number): ZoneSettings {
    return this.world.zoneSettings(zone, this.resetMinutes);
  }

  /** The zones whose reset falls on this round, by their minutes, their mode and who is in them. */
  private zonesDue(): number[] {
    return this.world.def.zones.flatMap((zone) => {
      const { lifespan, mode } = this.zoneSettings(zone.vnum);
      const every = Math.max(1, Math.round((lifespan * RESET_EVERY) / this.resetMinutes));
      if (mode === NEVER_RESETS || this.round % every !== 0) return [];
      if (mode === RESETS_WHEN_EMPTY && this.online.some((ch) => ch.room.zone.vnum === zone.vnum)) return [];
      return [zone.vnum];
    });
  }

  private tickEffects(): void {
    for (const ch of [...this.online]) {
      if (ch.affects.length === 0) continue;
      const before = ch.affects;
      ch.affects = before
        .map((affect) => ({ ...affect, secondsLeft: affect.secondsLeft - this.roundSeconds }))
        .filter((affect) => affect.secondsLeft > 0);
      const faded = before.filter((old) => !ch.affects.some((a) => a.name === old.name));
      for (const affect of faded) ch.session?.print(`The ${affect.name} spell on you wears off.\n`);
      if (faded.length > 0) this.playSound(ch, 'fade');
      // Every round, not only when one fades: the game's clock is the one that counts, and a client that
      // counted down on its own would drift from it whenever rounds run faster or slower than real time.
      this.sendAffects(ch);
    }
  }

  private regenerate(): void {
    for (const ch of this.online) {
      if (ch.fighting) continue;
      const boost = ch.room.peaceful ? 2 : 1;
      const hp = Math.min(ch.maxHp, ch.hp + boost * (2 + Math.floor(ch.level / 2)));
      const mana = Math.min(ch.maxMana, ch.mana + boost * 3);
      const mv = Math.min(ch.maxMv, ch.mv + boost * 5);
      if (hp === ch.hp && mana === ch.mana && mv === ch.mv) continue;
      ch.hp = hp;
      ch.mana = mana;
      ch.mv = mv;
      this.sendVitals(ch);
    }
  }
}
