import { useCallback, useEffect, useRef, useState } from 'react';
import { wearMatchText, wearPositionChoices, type WearableObject, type WearFlagCache } from './wearPositions';

export interface WearPositionPickerProps {
  /** The object the line equips; none or negative before the builder chose one. */
  readonly vnum: number | undefined;
  /** The wear position chosen. */
  readonly value: number;
  /** The game's position names, indexed from 0. */
  readonly slots: readonly string[];
  /** Wear-flag reads shared by every picker of the editor. */
  readonly cache: WearFlagCache;
  readonly disabled?: boolean;
  readonly onChange: (position: number) => void;
  /** The accessible name of the choice. */
  readonly label?: string;
}

type Check =
  | { state: 'idle' }
  | { state: 'reading' }
  | { state: 'known'; object: WearableObject }
  | { state: 'failed'; error: string };

const READ_HINT = "Read this object's wear flags without opening an editor";

const hasObject = (vnum: number | undefined): vnum is number =>
  vnum !== undefined && Number.isSafeInteger(vnum) && vnum >= 0;

/**
 * The wear position of an equip line, marked where the object fits once its wear flags are known. The flags
 * are read only when the picker comes into view, is focused, or the builder asks, so a long list does not
 * read every object at once.
 */
export function WearPositionPicker({
  vnum,
  value,
  slots,
  cache,
  disabled = false,
  onChange,
  label = 'Wear position',
}: WearPositionPickerProps) {
  // The check belongs to one object number and cache; another number or cache starts over.
  const [checked, setChecked] = useState<{
    cache: WearFlagCache;
    vnum: number | undefined;
    check: Check;
  } | null>(null);
  if (checked !== null && (checked.cache !== cache || checked.vnum !== vnum)) setChecked(null);
  const check: Check = checked?.check ?? { state: 'idle' };
  const place = useRef<HTMLSpanElement>(null);

  const read = useCallback(
    (again: boolean) => {
      if (!hasObject(vnum) || (!again && check.state !== 'idle')) return;
      const settle = (next: Check) =>
        setChecked((old) =>
          old !== null && old.cache === cache && old.vnum === vnum ? { cache, vnum, check: next } : old,
        );
      setChecked({ cache, vnum, check: { state: 'reading' } });
      cache.read(vnum).then(
        (object) => settle({ state: 'known', object }),
        (error: unknown) =>
          settle({ state: 'failed', error: error instanceof Error ? error.message : String(error) }),
      );
    },
    [cache, vnum, check.state],
  );

  useEffect(() => {
    const element = place.current;
    if (!element || typeof IntersectionObserver === 'undefined') return undefined;
    const watch = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) read(false);
    });
    watch.observe(element);
    return () => watch.disconnect();
  }, [read]);

  const object = check.state === 'known' ? check.object : undefined;
  const link =
    check.state === 'reading'
      ? 'Checking wear flags…'
      : check.state === 'failed'
        ? 'Retry wear flags'
        : hasObject(vnum)
          ? 'Check wear flags'
          : 'Choose an object number';
  return (
    <span className="wear-picker" ref={place}>
      <select
        aria-label={label}
        value={value}
        disabled={disabled}
        onFocus={() => read(false)}
        onChange={(event) => onChange(Number(event.target.value))}
      >
        {wearPositionChoices(slots, value, object).map(([position, text]) => (
          <option key={position} value={position}>
            {text}
          </option>
        ))}
      </select>
      {object ? (
        <span className="wear-picker__match">{wearMatchText(object, value)}</span>
      ) : (
        <button
          type="button"
          className="zone-link"
          title={check.state === 'failed' ? check.error : READ_HINT}
          disabled={disabled || check.state === 'reading' || !hasObject(vnum)}
          onClick={() => read(true)}
        >
          {link}
        </button>
      )}
    </span>
  );
}
