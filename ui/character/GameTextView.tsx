/**
 * One session's game text: the scrolling area the renderer draws into, the "Jump to latest" button while
 * the player reads back, the travel notice, and the clicks on help links, web links and references.
 */
import './GameTextView.css';
import { useLayoutEffect, useRef, useState, type MouseEvent } from 'react';
import { autoInspectOn } from '../foundation/prefs';
import {
  canTravel,
  parseTravelTarget,
  travelTo,
  type TravellingSession,
} from '../session/builder/builderTravel';
import type { GameLine } from '../session/gameLine';
import { GameTextRenderer, type TextSource, type ViewState } from './gameTextRenderer';
import { setTextBackground } from './gameTextRendererLine';
import { useInspectionPopup } from './inspection/useInspectionPopup';
import { useClientPrefs, useColourScheme } from './prefsHooks';
import { openWebLink } from './webLinks';

/** What the view needs of a `GameSession` or of a pop-out's mirror of one. */
export interface GameTextSession extends TextSource, TravellingSession {
  sendLines(lines: readonly string[]): void;
  /** GMCP packages the session does not handle itself. */
  onGmcp?(listener: (pkg: string, data: unknown) => void): () => void;
}

/**
 * A clicked reference: its kind ("room", "mob", "player"…), its number (0 for a player), and the text
 * after the kind in its value (the number as written, or the player's name).
 */
export type RefHandler = (kind: string, vnum: number, value: string) => void;

export interface GameTextViewProps {
  readonly session: GameTextSession;
  /**
   * Lines failing it are not drawn. The view redraws whenever the filter changes, so the owner keeps the
   * same function from one render to the next.
   */
  readonly filter?: (line: GameLine) => boolean;
  /** Reference clicks; without it references are not clickable. */
  readonly onRef?: RefHandler;
  /** Screen-reader mode: the text becomes a focusable region to review with the keyboard. */
  readonly keyboardReview?: boolean;
}

function selectedText(): string {
  return window.getSelection()?.toString() ?? '';
}

/** The parts of a "data-ref" value ("room:3001", "player:Sefa"). */
function readRef(value: string): { kind: string; vnum: number; value: string } {
  const colon = value.indexOf(':');
  const rest = value.slice(colon + 1);
  return { kind: value.slice(0, colon), vnum: /^\d+$/.test(rest) ? Number(rest) : 0, value: rest };
}

const INTERACTIVE = '[data-ref], [data-inspection], [data-help], button, a';

/**
 * True for a click on the game text that hits no reference, button or link and selects nothing: the
 * character window then moves the focus to its command line.
 */
export function isPlainTextClick(event: { readonly target: EventTarget | null }): boolean {
  const target = event.target;
  if (target instanceof Element && target.closest(INTERACTIVE)) return false;
  return selectedText() === '';
}

export function GameTextView({ session, filter, onRef, keyboardReview }: GameTextViewProps) {
  const scroller = useRef<HTMLDivElement | null>(null);
  const renderer = useRef<GameTextRenderer | null>(null);
  const [view, setView] = useState<ViewState>({ following: true, narrow: false });
  const [travelNotice, setTravelNotice] = useState<string | null>(null);
  const travelling = useRef(false);
  // Raised for every new session, so that a travel answer for an earlier one is not shown.
  const travelEra = useRef(0);
  const prefs = useClientPrefs();
  const inspection = useInspectionPopup(session, onRef && ((vnum) => onRef('obj', vnum, String(vnum))));
  const colourScheme = useColourScheme();

  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element) return undefined;
    // A new theme draws the text again, with the game's true colours made readable on its background.
    void colourScheme;
    setTextBackground(getComputedStyle(element).backgroundColor);
    const drawn = new GameTextRenderer(element, session, { filter, onState: setView });
    renderer.current = drawn;
    return () => {
      drawn.dispose();
      renderer.current = null;
      travelEra.current += 1;
    };
  }, [session, filter, colourScheme]);

  const onClick = (event: MouseEvent<HTMLDivElement>) => {
    inspection.handlers.onClick(event);
    const target = event.target as Element;
    const help = target.closest<HTMLElement>('[data-help]');
    if (help) {
      const { data } = session;
      if (selectedText() === '' && !data.passwordPrompt && data.state === 'connected') {
        session.sendLines([`help ${help.dataset.help}`]);
      }
      return;
    }
    const web = target.closest<HTMLAnchorElement>('a.game-text-link');
    if (web) {
      void openWebLink(event, web.getAttribute('href') ?? '');
      return;
    }
    if (!onRef || selectedText() !== '') return;
    const referenced = target.closest<HTMLElement>('[data-ref]');
    if (!referenced?.dataset.ref) return;
    const { kind, vnum, value } = readRef(referenced.dataset.ref);
    onRef(kind, vnum, value);
  };

  const onContextMenu = (event: MouseEvent<HTMLDivElement>) => {
    if (!onRef || travelling.current || selectedText() !== '' || !canTravel(session)) return;
    const value = (event.target as Element).closest<HTMLElement>('[data-ref]')?.dataset.ref;
    const destination = value === undefined ? undefined : parseTravelTarget(value);
    if (!destination) return;
    event.preventDefault();
    const era = travelEra.current;
    const show = (text: string) => {
      travelling.current = false;
      if (travelEra.current === era) setTravelNotice(text);
    };
    travelling.current = true;
    setTravelNotice('Travelling…');
    travelTo(session, destination.kind, destination.vnum).then(show, (error: unknown) =>
      show(error instanceof Error ? error.message : String(error)),
    );
  };

  const onMouseUp = () => {
    if (!prefs.copyOnSelect) return;
    const text = selectedText();
    if (text.trim() === '') return;
    navigator.clipboard?.writeText(text).catch(() => undefined);
  };

  const classes = ['term'];
  if (onRef) classes.push('refs');
  if (autoInspectOn(prefs)) classes.push('inspect');
  if (view.narrow) classes.push('narrow');

  return (
    <div className="term-host">
      <div
        ref={scroller}
        className={classes.join(' ')}
        {...inspection.handlers}
        onClick={onClick}
        onContextMenu={onContextMenu}
        onMouseUp={onMouseUp}
        {...(keyboardReview && { role: 'region', 'aria-label': 'Game text', tabIndex: 0 })}
      />
      {!view.following && (
        <button type="button" className="jump-latest" onClick={() => renderer.current?.jumpToLatest()}>
          Jump to latest
        </button>
      )}
      {inspection.popup}
      {travelNotice !== null && (
        <div className="travel-notice" role="status">
          <span>{travelNotice}</span>
          <button
            type="button"
            aria-label="Dismiss travel message"
            title="Dismiss travel message"
            onClick={() => setTravelNotice(null)}
          >
            ×
          </button>
        </div>
      )}
    </div>
  );
}
