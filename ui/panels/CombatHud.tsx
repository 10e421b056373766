/**
 * The combat overlay over the master's game text: the party frames and the room's targets in two panels the
 * player can move, floating numbers for the hits and heals its character sees, and the switch that unlocks
 * the panels for moving.
 */
import './panels.css';
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import type { CombatHudPosition, CombatHudSettings } from '../foundation/prefs';
import {
  defaultHudPosition,
  draggedHudPosition,
  hudHit,
  hudPanelRect,
  liveHits,
  nudgedHudPosition,
  placeHit,
  type HudHit,
  type HudPanel,
} from './combatNumbers';
import type { FramesSettings } from '../character/framesSettings';
import { statusName } from '../session/sessionData';
import { SidePanelSection, type PanelSession } from './SidePanel';
import { useSessionData } from '../character/viewHooks';

/** A session as the overlay reads it. */
export interface HudSession extends PanelSession {
  onCombat(listener: (data: unknown) => void): () => void;
}

export interface CombatHudProps {
  readonly session: HudSession;
  /** Every character window: the panels show the party and act through the player's other characters. */
  readonly sessions: readonly PanelSession[];
  readonly focusId: string | null;
  readonly settings: CombatHudSettings;
  readonly frames: FramesSettings;
  readonly onChange: (settings: CombatHudSettings) => void;
  readonly onFocusCharacter: (id: string) => void;
}

const EXPIRY_CHECK_MS = 200;

const numberFormat = new Intl.NumberFormat();

function HudNumber({ hit }: { readonly hit: HudHit }) {
  const kind = hit.kind === 'heal' ? 'Healing' : hit.lane === 'incoming' ? 'Damage taken' : 'Damage dealt';
  const caption = `${hit.preview ? 'PREVIEW · ' : ''}${kind}${hit.large ? ' · BIG' : ''}`;
  const detail = `${hit.target}${hit.ability !== '' ? ` · ${hit.ability}` : ''}${hit.killed ? ' · defeated' : ''}`;
  return (
    <div
      className={`combat-number ${hit.kind} ${hit.lane}${hit.large ? ' large' : ''}`}
      style={{ ['--slot' as string]: hit.slot }}
    >
      <span className="caption">{caption}</span>
      <span className="amount">{`${hit.kind === 'heal' ? '+' : '−'}${numberFormat.format(hit.amount)}`}</span>
      <span className="detail">{detail}</span>
    </div>
  );
}

interface Size {
  readonly width: number;
  readonly height: number;
}

/** The element's size, followed as it changes. */
function useElementSize(ref: RefObject<HTMLElement>): Size {
  const [size, setSize] = useState<Size>({ width: 0, height: 0 });
  useLayoutEffect(() => {
    const element = ref.current;
    if (element === null) return undefined;
    const measure = () =>
      setSize((old) =>
        old.width === element.clientWidth && old.height === element.clientHeight
          ? old
          : { width: element.clientWidth, height: element.clientHeight },
      );
    measure();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref]);
  return size;
}

const panelTexts: Readonly<Record<HudPanel, { label: string; grip: string; name: string }>> = {
  party: { label: 'Party overlay', grip: 'Party & self', name: 'party overlay' },
  enemies: { label: 'Enemy overlay', grip: 'Targets', name: 'enemy overlay' },
};

interface Drag {
  readonly pointer: number;
  readonly x: number;
  readonly y: number;
  readonly start: CombatHudPosition;
  readonly at: CombatHudPosition;
}

interface MovablePanelProps extends Omit<CombatHudProps, 'onChange'> {
  readonly panel: HudPanel;
  readonly size: Size;
  readonly onMove: (position: CombatHudPosition) => void;
}

/** One of the overlay's panels: a grip to move it by (while unlocked) over one section of the side panel. */
function MovablePanel({
  panel,
  size,
  onMove,
  session,
  sessions,
  focusId,
  settings,
  frames,
  onFocusCharacter,
}: MovablePanelProps) {
  const [drag, setDrag] = useState<Drag | null>(null);
  const saved = settings.positions[panel] ?? defaultHudPosition(panel, size.width);
  const rect = hudPanelRect(panel, drag?.at ?? settings.positions[panel], size.width, size.height);
  const texts = panelTexts[panel];
  const unlocked = settings.unlocked;
  return (
    <section
      className={`combat-hud-panel${unlocked ? ' movable' : ''}`}
      aria-label={texts.label}
      style={{ left: rect.left, top: rect.top, width: rect.width, height: rect.height }}
    >
      <button
        type="button"
        className="combat-hud-grip"
        aria-label={`${unlocked ? 'Move' : 'Locked'} ${texts.name}`}
        title={unlocked ? 'Drag to move; arrow keys adjust position' : 'Use Move frames to unlock positions'}
        onPointerDown={(event) => {
          if (!unlocked || event.button !== 0) return;
          event.currentTarget.setPointerCapture?.(event.pointerId);
          setDrag({ pointer: event.pointerId, x: event.clientX, y: event.clientY, start: saved, at: saved });
        }}
        onPointerMove={(event) => {
          if (drag === null || event.pointerId !== drag.pointer) return;
          const at = draggedHudPosition(drag.start, event.clientX - drag.x, event.clientY - drag.y, rect);
          setDrag({ ...drag, at });
        }}
        onPointerUp={(event) => {
          if (drag === null || event.pointerId !== drag.pointer) return;
          setDrag(null);
          onMove(drag.at);
        }}
        onPointerCancel={() => setDrag(null)}
        onKeyDown={(event) => {
          if (!unlocked) return;
          const moved = nudgedHudPosition(saved, event.key, event.shiftKey);
          if (moved === undefined) return;
          event.preventDefault();
          onMove(moved);
        }}
      >
        {texts.grip} <span className="grip-state">{unlocked ? '⠿ drag' : '· locked'}</span>
      </button>
      <div className="combat-hud-panel-body">
        <SidePanelSection
          section={panel === 'party' ? 'party' : 'room'}
          sessions={sessions}
          masterId={session.id}
          focusId={focusId}
          settings={frames}
          onFocusCharacter={onFocusCharacter}
        />
      </div>
    </section>
  );
}

/** The overlay of one stretch of play: made again whenever the character, connection or room changes. */
function HudNumbers(props: CombatHudProps) {
  const { session, settings, onChange } = props;
  const host = useRef<HTMLDivElement>(null);
  const size = useElementSize(host);
  const [hits, setHits] = useState<readonly HudHit[]>([]);
  const nextId = useRef(1);
  const data = useSessionData(session);
  const connected = data.state === 'connected' && data.status !== null;

  useEffect(() => {
    if (!settings.scrolling) return undefined;
    const stop = session.onCombat((event) => {
      const now = Date.now();
      const hit = hudHit(event, session.data, nextId.current, now, settings.largeHit);
      if (hit === undefined) return;
      nextId.current += 1;
      setHits((shown) => placeHit(shown, hit, now));
    });
    const timer = setInterval(() => {
      setHits((shown) => {
        const live = liveHits(shown, Date.now());
        return live.length === shown.length ? shown : live;
      });
    }, EXPIRY_CHECK_MS);
    return () => {
      stop();
      clearInterval(timer);
    };
  }, [session, settings.scrolling, settings.largeHit]);

  const preview = () => {
    const now = Date.now();
    const name = statusName(data) ?? 'You';
    const made = (
      id: number,
      kind: 'heal' | 'damage',
      amount: number,
      source: string,
      target: string,
      ability: string,
      slot: number,
    ): HudHit => ({
      id,
      at: now,
      amount,
      kind,
      lane: kind === 'heal' ? 'incoming' : 'outgoing',
      source,
      target,
      ability,
      large: amount >= settings.largeHit,
      killed: false,
      slot,
      preview: true,
    });
    const first = nextId.current;
    nextId.current += 2;
    setHits((shown) => [
      ...liveHits(shown, now),
      made(first, 'heal', 382, 'Preview healer', name, 'Preview heal', 0),
      made(first + 1, 'damage', 714, name, 'Preview enemy', 'Preview hit', 1),
    ]);
  };

  const move = (panel: HudPanel) => (position: CombatHudPosition) =>
    onChange({ ...settings, positions: { ...settings.positions, [panel]: position } });

  return (
    <div
      ref={host}
      className="combat-hud"
      // The opacity is that of the panels' background: their text and the numbers stay solid to read.
      style={{ ['--hud-opacity' as string]: settings.opacity }}
      onMouseDown={(event) => event.stopPropagation()}
      onClick={(event) => event.stopPropagation()}
    >
      <div className="combat-hud-controls">
        <button
          type="button"
          aria-pressed={settings.unlocked}
          onClick={() => onChange({ ...settings, unlocked: !settings.unlocked })}
        >
          {settings.unlocked ? 'Lock frames' : 'Move frames'}
        </button>
        {settings.scrolling && connected && (
          <button type="button" title="Preview local numbers; sends no game commands" onClick={preview}>
            Preview numbers
          </button>
        )}
      </div>
      {(['party', 'enemies'] as const).map((panel) => (
        <MovablePanel key={panel} {...props} panel={panel} size={size} onMove={move(panel)} />
      ))}
      <div className="combat-numbers" aria-hidden="true">
        {hits.map((hit) => (
          <HudNumber key={hit.id} hit={hit} />
        ))}
      </div>
    </div>
  );
}

export function CombatHud(props: CombatHudProps) {
  const data = useSessionData(props.session);
  if (!props.settings.enabled || data.status === null || data.passwordPrompt) return null;
  const identity = [props.session.id, data.epoch, data.room?.num, data.state, data.status.name].join('|');
  return <HudNumbers key={identity} {...props} />;
}
