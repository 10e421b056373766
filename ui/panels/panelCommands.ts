/**
 * What the side panel's sections share: which characters play the master's game, who can act, and how a
 * click's command is sent from the chosen character.
 */
import { useMemo, type MouseEvent as ReactMouseEvent } from 'react';
import { actionCommands, matchRule, type FrameClick } from '../character/buffCasting';
import { sendCommandList } from '../session/commandQueue';
import type { FramesSettings } from '../character/framesSettings';
import { pickActor, type PartyActor } from '../session/party';
import { statusName, type SessionData } from '../session/sessionData';

/** A character window's session as the panel uses it. */
export interface PanelSession {
  readonly id: string;
  /** Which game it plays on; the panel shows the master's game only. */
  readonly target: string;
  readonly separator: string;
  readonly data: SessionData;
  onData(listener: () => void): () => void;
  send(text: string): void;
}

/** The master (else the first character) and every character on the master's game. */
export function panelGame(
  sessions: readonly PanelSession[],
  masterId: string | null,
): { readonly master: PanelSession | undefined; readonly game: readonly PanelSession[] } {
  const master = sessions.find((session) => session.id === masterId) ?? sessions[0];
  return { master, game: sessions.filter((session) => session.target === master?.target) };
}

/**
 * `panelGame` kept as the same lists while the sessions, the master and their games stay: a view that follows
 * the game's sessions then keeps its subscriptions across redraws.
 */
export function usePanelGame(
  sessions: readonly PanelSession[],
  masterId: string | null,
): ReturnType<typeof panelGame> {
  const targets = sessions.map((session) => session.target).join('\n');
  // The targets stand for the sessions' games, which the memo must follow too.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  return useMemo(() => panelGame(sessions, masterId), [sessions, masterId, targets]);
}

/** The logged-in characters of the game, as click rules and buff clicks name their actors. */
export function panelActors(game: readonly PanelSession[]): PartyActor[] {
  return game.flatMap((session) => {
    const name = statusName(session.data);
    const className = session.data.status?.class;
    return name === undefined
      ? []
      : [{ id: session.id, name, className: typeof className === 'string' ? className : '' }];
  });
}

/** Sends a frame's command from one character, split and with the target word in place of "%t". */
export function runFrom(
  game: readonly PanelSession[],
  sessionId: string | undefined,
  command: string,
  target: string,
): void {
  const session = game.find((candidate) => candidate.id === sessionId);
  if (session === undefined) return;
  sendCommandList(actionCommands(command, target, session.separator), (line) => session.send(line));
}

const frameClick = (event: ReactMouseEvent): FrameClick => ({
  button: event.button,
  shift: event.shiftKey,
  ctrl: event.ctrlKey || event.metaKey,
  alt: event.altKey,
});

/**
 * Runs the click rule of the area for this press from its actor; true when one ran. The actors are read at
 * the press, so a section need not follow every character's data to offer its rules.
 */
export function runClickRule(
  area: 'party' | 'enemy',
  event: ReactMouseEvent,
  target: string,
  context: {
    readonly settings: FramesSettings;
    readonly game: readonly PanelSession[];
    readonly focusId: string | null;
    readonly masterId: string | null;
  },
): boolean {
  const rule = matchRule(context.settings.rules, area, frameClick(event));
  if (rule === undefined) return false;
  event.preventDefault();
  const actor = pickActor(rule.actor, panelActors(context.game), context.focusId, context.masterId);
  runFrom(context.game, actor?.id, rule.command, target);
  return true;
}
