/**
 * The allies on a party frame: a paladin's angel or an antipaladin's demon, and a druid's spirit companion.
 * On the player's own character a missing one is a button that calls it from that character.
 */
import { isJsonRecord } from '../common/jsonShape';

export interface SpiritCompanion {
  readonly name: string;
  /** Per cent. */
  readonly hp: number;
}

/** Whether a guardian is summoned: `true`, or a record saying `summoned`; undefined when not reported. */
export function guardianSummoned(value: unknown): boolean | undefined {
  if (value === undefined || value === null) return undefined;
  return value === true || (isJsonRecord(value) && value.summoned === true);
}

/**
 * The spirit companion a druid's "monk" record reports: the companion, null when the record says it has
 * none, undefined when the record says nothing of companions.
 */
export function spiritCompanion(monk: unknown): SpiritCompanion | null | undefined {
  if (!isJsonRecord(monk) || !('companion' in monk)) return undefined;
  const companion = monk.companion;
  if (!isJsonRecord(companion)) return null;
  const hp = typeof companion.hp === 'number' && Number.isFinite(companion.hp) ? Math.round(companion.hp) : 0;
  return { name: typeof companion.name === 'string' ? companion.name : 'Spirit', hp };
}

/** One ally badge; a button when pressing it calls the ally. */
function Badge({
  text,
  on,
  title,
  call,
}: {
  readonly text: string;
  readonly on: boolean;
  readonly title: string;
  readonly call?: () => void;
}) {
  const className = `companion${on ? ' on' : ''}`;
  return call === undefined ? (
    <span className={className} title={title}>
      {text}
    </span>
  ) : (
    <button
      type="button"
      className={className}
      title={title}
      onMouseDown={(event) => {
        // The frame under the badge has presses of its own.
        event.stopPropagation();
        if (event.button === 0) call();
      }}
    >
      {text}
    </button>
  );
}

export interface GuardianBadgeProps {
  readonly paladin: boolean;
  readonly summoned: boolean;
  /** Sends a command from the member's own window; absent for others' characters. */
  readonly send?: (command: string) => void;
}

export function GuardianBadge({ paladin, summoned, send }: GuardianBadgeProps) {
  const call =
    send && !summoned ? () => send(paladin ? "cast 'guardian angel'" : "cast 'infernal pact'") : undefined;
  return (
    <Badge
      text={paladin ? 'Angel' : 'Demon'}
      on={summoned}
      title={
        summoned ? 'Guardian summoned' : call ? 'Click to summon your guardian' : 'Guardian not summoned'
      }
      call={call}
    />
  );
}

export interface SpiritBadgeProps {
  readonly companion: SpiritCompanion | null;
  /** Someone in the druid's room is fighting it: the spirit is rekindled rather than called. */
  readonly beset: boolean;
  readonly send?: (command: string) => void;
}

export function SpiritBadge({ companion, beset, send }: SpiritBadgeProps) {
  if (companion !== null)
    return <Badge text={`Spirit ${companion.hp}%`} on title={`${companion.name}: ${companion.hp}%`} />;
  const call = send && (() => send(beset ? 'rekindle' : 'spiritbond'));
  return (
    <Badge
      text="Spirit"
      on={false}
      title={
        call === undefined
          ? 'Spirit companion not with them'
          : beset
            ? 'Click to rekindle your spirit companion'
            : 'Click to call your spirit companion'
      }
      call={call}
    />
  );
}
