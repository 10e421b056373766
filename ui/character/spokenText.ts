/**
 * What the screen-reader companions of a character window say: the text of a game line or a tell read
 * aloud, and the sentence about the character's room, exits and health.
 */
import type { GameLine } from '../session/gameLine';
import { bannerLineKind } from './gameTextRendererLine';
import { roomExits } from './roomExits';
import { statusName, type SessionData } from '../session/sessionData';
import { isJsonRecord } from '../common/jsonShape';

const PRODUCT_NAME = 'Varnholt';
const SGR = new RegExp(`${String.fromCharCode(27)}\\[[\\d;:]*m`, 'g');

/**
 * What a line says aloud: nothing for echoes, game prompts, combat swings when combat is quiet, the art of
 * the welcome banner (its first line reads as the product's name) and a bare ">"; otherwise its trimmed
 * text.
 */
export function announcedText(line: GameLine, quietCombat: boolean): string | undefined {
  if (line.tag === 'echo' || line.gamePrompt) return undefined;
  if (quietCombat && line.tag === 'swing') return undefined;
  const banner = bannerLineKind(line.text);
  if (banner === 'first') return PRODUCT_NAME;
  if (banner === 'art') return undefined;
  const text = line.text.trim();
  return text === '' || text === '>' ? undefined : text;
}

/** The text of a tell from someone else, without colour codes; none for anything else. */
export function tellText(data: unknown): string | undefined {
  if (!isJsonRecord(data) || data.channel !== 'tell' || data.self === true || typeof data.line !== 'string')
    return undefined;
  const text = data.line.replace(SGR, '').trim();
  return text === '' ? undefined : text;
}

const NOT_IN_GAME = 'Room, exits and health are available after you enter the game.';

function roomPart(room: NonNullable<SessionData['room']>): string {
  const name = typeof room.name === 'string' && room.name.trim() !== '' ? room.name.trim() : 'Unnamed room';
  const exits = roomExits(room);
  if (exits.length === 0) return `${name}. No exits reported.`;
  const doors = isJsonRecord(room.doors) ? room.doors : {};
  const described = exits.map(({ short, long }) => {
    const door = doors[short] ?? doors[long];
    return door === 'locked' || door === 'closed' ? `${long} is ${door}` : long;
  });
  return `${name}. Reported exits are ${described.join(', ')}.`;
}

function healthPart(data: SessionData): string {
  const hp = data.vitals?.hp;
  const maxhp = data.vitals?.maxhp;
  if (typeof hp !== 'number' || typeof maxhp !== 'number' || !(maxhp > 0)) return 'Health is unavailable.';
  return data.room
    ? `Health is ${hp} of ${maxhp} hit points.`
    : `Last reported health was ${hp} of ${maxhp} hit points.`;
}

/** The one sentence "Read status" speaks. */
export function statusSentence(data: SessionData): string {
  if (data.state !== 'connected' || data.status === null || data.passwordPrompt) return NOT_IN_GAME;
  const room = data.room ? roomPart(data.room) : 'Room and exits are unavailable.';
  return `${statusName(data) ?? ''}. ${room} ${healthPart(data)}`;
}
