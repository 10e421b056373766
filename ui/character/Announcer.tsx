/**
 * Reads a character window's new game text aloud through a polite live region: lines, the prompts before
 * login, and tells.
 */
import './GameTextView.css';
import { useEffect, useRef, useState } from 'react';
import type { GameSession } from '../session/gameSession';
import { AnnouncementBatch } from './announcementBatch';
import { announcedText, tellText } from './spokenText';

/** Texts arriving this close together are read as one announcement. */
export const COLLECT_MS = 60;
/** Before login the partial line (a prompt) is read once it has been still this long. */
export const PARTIAL_SETTLE_MS = 120;
/** The live region keeps fewer than this many announcements. */
export const MAX_ANNOUNCEMENTS = 12;

/** What the announcer needs of a session. */
export type AnnouncedSession = Pick<
  GameSession,
  'data' | 'partial' | 'onLines' | 'onPartial' | 'onChannel' | 'onData'
>;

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
    const collected = new AnnouncementBatch();
    let collecting: ReturnType<typeof setTimeout> | undefined;
    let settling: ReturnType<typeof setTimeout> | undefined;
    // The last partial line read aloud; the same text completed as a line is not read again.
    let lastPartial = '';

    const say = (text: string) => {
      collected.add(text);
      collecting ??= setTimeout(() => {
        const entry = { key: (key += 1), text: collected.take() };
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
    <div
      className="sr-only"
      role="log"
      aria-live="polite"
      aria-relevant="additions"
      aria-label="Game announcements"
    >
      {announcements.map((announcement) => (
        <p key={announcement.key}>{announcement.text}</p>
      ))}
    </div>
  );
}
