/**
 * The screen-reader companions of a character window: `Announcer` reads new game text aloud through a
 * live region, and `ReadStatus` speaks the character's room, exits and health on request.
 */
import './GameTextView.css';
import { useEffect, useRef, useState } from 'react';
import { roomExits } from './ExitButtons';
import type { GameLine } from './gameLine';
import { bannerLineKind } from './gameTextRendererLine';
import type { GameSession } from './gameSession';
import { statusName, type SessionData } from './sessionData';
import { useSessionData, type DataSource } from './viewHooks';
import { isJsonRecord } from '../common/jsonShape';

/** Texts arriving this close together are read as one announcement. */
export const COLLECT_MS = 60;
/** Before login the partial line (a prompt) is read once it has been still this long. */
export const PARTIAL_SETTLE_MS = 120;
/** The live region keeps fewer than this many announcements. */
export const MAX_ANNOUNCEMENTS = 12;

const PRODUCT_NAME = 'Varnholt';
const SGR = new RegExp(`${String.fromCharCode(27)}\\[[\\d;:]*m`, 'g');

/** What the announcer needs of a session. */
export type AnnouncedSession = Pick<
  GameSession,
  'data' | 'partial' | 'onLines' | 'onPartial' | 'onChannel' | 'onData'
>;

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
function tellText(data: unknown): string | undefined {
  if (!isJsonRecord(data) || data.channel !== 'tell' || data.self === true || typeof data.line !== 'string')
    return undefined;
  const text = data.line.replace(SGR, '').trim();
  return text === '' ? undefined : text;
}

export interface AnnouncerProps {
  readonly session: AnnouncedSession;
  /** Channel talk is in the game text; otherwise tells are read from the channel messages. */
  readonly channelsInMud: boolean;
  readonly quietCombat: boolean;
  /** The window does not read the login prompts now (a dialog over it is being read). */
  readonly deferLogin: boolean;
}

interface Announcement {
  readonly key: number;
  readonly text: string;
}

/** A polite live region that reads the window's new text, prompts before login, and tells. */
export function Announcer({ session, channelsInMud, quietCombat, deferLogin }: AnnouncerProps) {
  const [announcements, setAnnouncements] = useState<readonly Announcement[]>([]);
  const settings = useRef({ channelsInMud, quietCombat, deferLogin });
  useEffect(() => {
    settings.current = { channelsInMud, quietCombat, deferLogin };
  }, [channelsInMud, quietCombat, deferLogin]);

  useEffect(() => {
    let key = 0;
    let collected: string[] = [];
    let collecting: ReturnType<typeof setTimeout> | undefined;
    let settling: ReturnType<typeof setTimeout> | undefined;
    // The last partial line read aloud; the same text completed as a line is not read again.
    let lastPartial = '';

    const say = (text: string) => {
      collected.push(text);
      collecting ??= setTimeout(() => {
        const entry = { key: (key += 1), text: collected.join('\n') };
        collected = [];
        collecting = undefined;
        setAnnouncements((shown) => [...shown.slice(-(MAX_ANNOUNCEMENTS - 1)), entry]);
      }, COLLECT_MS);
    };

    const stops = [
      session.onLines((batch) => {
        for (const line of batch) {
          const text = announcedText(line, settings.current.quietCombat);
          if (text === undefined) continue;
          if (text !== lastPartial) say(text);
          lastPartial = '';
        }
      }),
      session.onPartial(() => {
        clearTimeout(settling);
        settling = setTimeout(() => {
          const { data } = session;
          if (data.state !== 'connected' || data.status !== null || settings.current.deferLogin) return;
          const text = session.partial.text.trim();
          if (text === '' || text === lastPartial) return;
          lastPartial = text;
          say(text);
        }, PARTIAL_SETTLE_MS);
      }),
      session.onChannel((data) => {
        if (settings.current.channelsInMud) return;
        const text = tellText(data);
        if (text !== undefined) say(text);
      }),
    ];
    return () => {
      for (const stop of stops) stop();
      clearTimeout(collecting);
      clearTimeout(settling);
    };
  }, [session]);

  return (
    <div className="sr-only" aria-live="polite" aria-relevant="additions" aria-label="Game announcements">
      {announcements.map((announcement) => (
        <p key={announcement.key}>{announcement.text}</p>
      ))}
    </div>
  );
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

/**
 * The "Read status" button and the polite status region it speaks into. Pressing it twice with nothing
 * changed says "Status again." first, so that the screen reader speaks the second press too.
 */
export function ReadStatus({ session }: { readonly session: DataSource }) {
  const data = useSessionData(session);
  const [spoken, setSpoken] = useState('');
  const read = () => {
    const text = statusSentence(data);
    setSpoken((previous) => (previous === text ? `Status again. ${text}` : text));
  };
  return (
    <>
      <button
        type="button"
        className="read-status"
        aria-label="Read status for room, exits and health"
        onClick={read}
      >
        Read status
      </button>
      <div className="sr-only" role="status" aria-live="polite" aria-label="Requested character status">
        {spoken}
      </div>
    </>
  );
}
