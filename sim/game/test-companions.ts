/**
 * Test companions: bots an implementor summons beside a mortal party to try a fight. Each is a character of
 * its own (a ninja, a cleric or a bard of level 1 to 30) that follows its mortal leader from room to room
 * unless paused, and leaves when dismissed or when its leader or its summoner leaves the game.
 */
import { Character, type CharacterRecord } from './beings';
import { IMMORTAL_LEVEL, experienceTable, type ClassName } from './classes';
import type { Game } from './game';
import type { JsonObject, JsonValue } from '../json';

/** Companions one implementor may have at once. */
export const COMPANION_LIMIT = 3;
const COMPANION_NAME = /^[A-Za-z]{2,16}$/;
const NAME_ENDINGS = ['tron', 'bot', 'mech', 'droid', 'golem'];

const roles: Readonly<Record<string, ClassName>> = { ninja: 'Ninja', cleric: 'Cleric', bard: 'Bard' };
/** The class numbers the game reports for the roles. */
const classIds: Readonly<Partial<Record<ClassName, number>>> = { Ninja: 7, Cleric: 2, Bard: 10 };

export const NOT_IMPLEMENTOR = 'Only an implementor may manage test companions.';
export const BAD_ACTION = 'Choose summon, pause, resume or dismiss.';
export const BAD_ROLE = 'Choose a ninja, cleric or bard companion.';
export const BAD_LEVEL = 'Companions are level 1 to 30.';
export const BAD_NAME = "A companion's name is 2 to 16 letters.";

/** What an action did: the game's sentence, and whether it did it. */
export interface CompanionOutcome {
  readonly ok: boolean;
  readonly message: string;
}

const refused = (message: string): CompanionOutcome => ({ ok: false, message });

/** The companions an implementor summoned, in the order it summoned them. */
export const companionsOf = (game: Game, summoner: Character): Character[] =>
  game.testCompanions.filter((bot) => bot.companion?.summoner === summoner);

/** The connected mortals standing with the implementor: the leaders a companion may follow. */
const mortalsBeside = (game: Game, summoner: Character): Character[] =>
  summoner.room.characters.filter(
    (ch) => ch.level < IMMORTAL_LEVEL && ch.session && game.online.includes(ch),
  );

function companionStatus(bot: Character): string {
  if (bot.fighting) return `Fighting ${bot.fighting.name}`;
  return bot.leader ? 'Following' : 'Waiting';
}

/** "Builder.Testbot.State" for one implementor. */
export function companionState(game: Game, summoner: Character): JsonObject {
  const bots: JsonValue[] = companionsOf(game, summoner).map((bot) => ({
    name: bot.name,
    level: bot.level,
    classId: classIds[bot.className] ?? 0,
    leader: bot.leader?.name ?? '',
    paused: bot.companion?.paused ?? false,
    status: companionStatus(bot),
    hp: bot.hp,
    maxhp: bot.maxHp,
    // A ninja's mana is its shadow points.
    mana: bot.className === 'Ninja' ? 0 : bot.mana,
    maxmana: bot.className === 'Ninja' ? 0 : bot.maxMana,
    shadowPoints: bot.className === 'Ninja' ? bot.mana : 0,
    maxShadowPoints: bot.className === 'Ninja' ? bot.maxMana : 0,
    lastReply: bot.companion?.lastReply ?? '',
  }));
  return {
    mortals: mortalsBeside(game, summoner).map((ch) => ({ name: ch.name, level: ch.level })),
    bots,
    limit: COMPANION_LIMIT,
  };
}

const nameTaken = (game: Game, name: string): boolean =>
  game.character(name) !== undefined ||
  game.testCompanions.some((bot) => bot.name.toLowerCase() === name.toLowerCase());

function say(game: Game, bot: Character, words: string): void {
  if (bot.companion) bot.companion.lastReply = words;
  game.toRoom(bot.room, `${bot.name} says, '${words}'\n`);
}

export function summonCompanion(game: Game, summoner: Character, params: JsonObject): CompanionOutcome {
  const { role, level, leader, name } = params;
  const className = typeof role === 'string' ? roles[role] : undefined;
  if (!className) return refused(BAD_ROLE);
  if (typeof level !== 'number' || !Number.isInteger(level) || level < 1 || level > 30)
    return refused(BAD_LEVEL);
  const mortal = mortalsBeside(game, summoner).find(
    (ch) => typeof leader === 'string' && ch.name.toLowerCase() === leader.trim().toLowerCase(),
  );
  if (!mortal)
    return refused(
      typeof leader === 'string' && leader.trim() !== ''
        ? `${leader.trim()} is not a connected mortal in your room.`
        : 'Name the mortal the companion follows.',
    );
  if (companionsOf(game, summoner).length >= COMPANION_LIMIT)
    return refused(`You already have ${COMPANION_LIMIT} companions; dismiss one first.`);
  let chosen: string;
  if (name === undefined || name === '') {
    const free = NAME_ENDINGS.map((ending) => className + ending).find((each) => !nameTaken(game, each));
    if (!free) return refused('Every companion name is taken; choose one.');
    chosen = free;
  } else {
    if (typeof name !== 'string' || !COMPANION_NAME.test(name.trim())) return refused(BAD_NAME);
    chosen = name.trim().charAt(0).toUpperCase() + name.trim().slice(1);
    if (nameTaken(game, chosen)) return refused(`The name ${chosen} is taken.`);
  }
  const record: CharacterRecord = {
    name: chosen,
    password: '',
    account: '',
    className,
    level,
    builder: false,
    room: mortal.room.vnum,
    gold: 0,
    bank: 0,
    equipment: [],
    inventory: [],
  };
  const bot = new Character(game.world.newId(), record, experienceTable[level] ?? 0);
  bot.companion = { summoner, paused: false, lastReply: '' };
  game.testCompanions.push(bot);
  game.place(bot, mortal.room);
  game.follow(bot, mortal);
  game.toRoom(mortal.room, `${bot.name} appears beside ${mortal.name}.\n`);
  say(game, bot, `Ready to follow ${mortal.name}.`);
  game.roomChanged(mortal.room);
  return {
    ok: true,
    message: `${bot.name}, a level ${level} ${className.toLowerCase()}, follows ${mortal.name}.`,
  };
}

/** Takes a companion out of the world. */
function removeCompanion(game: Game, bot: Character): void {
  game.unfollow(bot);
  const room = bot.room;
  game.remove(bot);
  game.testCompanions.splice(game.testCompanions.indexOf(bot), 1);
  game.toRoom(room, `${bot.name} fades away.\n`);
  game.roomChanged(room);
}

/** Pauses, resumes or dismisses one companion of the implementor's, or all of them with the name "all". */
export function commandCompanions(
  game: Game,
  summoner: Character,
  action: 'pause' | 'resume' | 'dismiss',
  name: unknown,
): CompanionOutcome {
  const own = companionsOf(game, summoner);
  if (typeof name !== 'string' || name.trim() === '') return refused('Name a companion, or all.');
  const wanted = name.trim().toLowerCase();
  const chosen = wanted === 'all' ? own : own.filter((bot) => bot.name.toLowerCase() === wanted);
  if (chosen.length === 0)
    return refused(
      wanted === 'all' ? 'You have no companions.' : `You have no companion named ${name.trim()}.`,
    );
  for (const bot of chosen) {
    if (action === 'dismiss') removeCompanion(game, bot);
    else if (bot.companion) {
      bot.companion.paused = action === 'pause';
      say(game, bot, action === 'pause' ? 'Holding here.' : `Following ${bot.leader?.name ?? 'on'} again.`);
    }
  }
  const who = chosen.length === 1 ? (chosen[0]?.name ?? '') : `${chosen.length} companions`;
  const done = { pause: 'Paused', resume: 'Resumed', dismiss: 'Dismissed' }[action];
  return { ok: true, message: `${done} ${who}.` };
}

/** Runs one "Builder.Testbot.Action". */
export function companionAction(game: Game, summoner: Character, params: JsonObject): CompanionOutcome {
  const { action } = params;
  if (action === 'summon') return summonCompanion(game, summoner, params);
  if (action === 'pause' || action === 'resume' || action === 'dismiss')
    return commandCompanions(game, summoner, action, params['name']);
  return refused(BAD_ACTION);
}

/** A character leaving the game takes along the companions it leads or summoned. */
export function companionsLeave(game: Game, ch: Character): void {
  for (const bot of [...game.testCompanions])
    if (bot.leader === ch || bot.companion?.summoner === ch) removeCompanion(game, bot);
}
