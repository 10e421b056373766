/**
 * The combat overlay over the master's game text: floating numbers for the hits and heals its character
 * sees, and the switch that unlocks the overlay's panels for moving.
 */
import './panels.css';
import { useEffect, useRef, useState } from 'react';
import type { CombatHudSettings } from '../shell/prefs';
import { hudHit, liveHits, placeHit, type HudHit } from './combatNumbers';
import { statusName, type SessionData } from './sessionData';
import { useSessionData } from './viewHooks';

/** A session as the overlay reads it. */
export interface HudSession {
  readonly id: string;
  readonly data: SessionData;
  onData(listener: () => void): () => void;
  onCombat(listener: (data: unknown) => void): () => void;
}

export interface CombatHudProps {
  readonly session: HudSession;
  readonly settings: CombatHudSettings;
  readonly onChange: (settings: CombatHudSettings) => void;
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

/** The numbers of one stretch of play: made again whenever the character, connection or room changes. */
function HudNumbers({ session, settings, onChange }: CombatHudProps) {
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

  return (
    <div
      className="combat-hud"
      style={{ opacity: settings.opacity }}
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
