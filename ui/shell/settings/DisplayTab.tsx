import { useEffect, useId, useRef, useState } from 'react';
import { normalizeCombatHud, type CombatHudSettings } from '../../foundation/prefs';
import type { ThemeName } from '../theme';
import { CheckRow, ChoiceRow, FontSizeRow, Hint, SettingsGroup } from './settingsControls';
import type { PrefsTabProps } from './prefsTab';

const themeChoices: readonly (readonly [ThemeName, string])[] = [
  ['system', 'Match the system'],
  ['dark', 'Dark'],
  ['light', 'Light'],
  ['forgebound', 'Forgebound'],
  ['gilded-parchment', 'Gilded Parchment'],
];

/** The threshold typed: anything that is not a number, and 0, is 1; normalisation rounds and clamps the rest. */
export const largeHitOf = (typed: string): number => Number(typed) || 1;

/**
 * "Emphasize amounts at least": the field keeps what is being typed while it has the focus and shows the
 * stored threshold otherwise.
 */
function LargeHitField({
  value,
  onChange,
}: {
  readonly value: number;
  readonly onChange: (typed: string) => void;
}) {
  const id = useId();
  const field = useRef<HTMLInputElement>(null);
  const [text, setText] = useState(String(value));
  useEffect(() => {
    if (document.activeElement !== field.current) setText(String(value));
  }, [value]);
  return (
    <div className="settings-row">
      <label htmlFor={id}>Emphasize amounts at least</label>
      <input
        id={id}
        ref={field}
        type="number"
        min={1}
        max={1_000_000}
        aria-label="Large combat number threshold"
        value={text}
        onChange={(event) => {
          setText(event.target.value);
          onChange(event.target.value);
        }}
        onBlur={() => setText(String(value))}
      />
    </div>
  );
}

function CombatOverlayGroup({ prefs, onPrefs }: PrefsTabProps) {
  const hud = prefs.combatHud;
  // Every edit stores the normalised overlay of the current values with the change.
  const change = (partial: Partial<CombatHudSettings>) =>
    onPrefs({ ...prefs, combatHud: normalizeCombatHud({ ...hud, ...partial }) });
  const percent = Math.round(hud.opacity * 100);
  return (
    <SettingsGroup title="Experimental combat overlay · optional">
      <CheckRow
        label="Show movable party and target frames over the master character"
        checked={hud.enabled}
        onChange={(enabled) => change({ enabled })}
      />
      <CheckRow
        label="Scrolling combat numbers"
        checked={hud.scrolling}
        disabled={!hud.enabled}
        onChange={(scrolling) => change({ scrolling })}
      />
      <div className="settings-row">
        <span>Frame background opacity: {percent}%</span>
        <input
          type="range"
          min={20}
          max={100}
          step={5}
          aria-label="Combat overlay opacity"
          value={percent}
          onChange={(event) => change({ opacity: Number(event.target.value) / 100 })}
        />
      </div>
      <LargeHitField value={hud.largeHit} onChange={(typed) => change({ largeHit: largeHitOf(typed) })} />
      <div>
        <button type="button" onClick={() => change({ positions: {} })}>
          Reset overlay positions
        </button>
      </div>
      <Hint>
        The overlay is off by default. Its frames use the side panel&apos;s click rules, and &quot;Move
        frames&quot; unlocks their headers so you can drag them.
      </Hint>
      <Hint>
        The numbers come from the game&apos;s exact combat events; amounts at or above the threshold are shown
        larger. Numbers never take clicks and stay still when your system asks for reduced motion.
      </Hint>
    </SettingsGroup>
  );
}

export function DisplayTab({
  prefs,
  onPrefs,
  theme,
  onTheme,
}: PrefsTabProps & { readonly theme: ThemeName; readonly onTheme: (theme: ThemeName) => void }) {
  return (
    <>
      <SettingsGroup title="Display">
        <CheckRow
          label="Flash active damage- and heal-over-time numbers"
          checked={prefs.flashOverTime}
          onChange={(flashOverTime) => onPrefs({ ...prefs, flashOverTime })}
        />
        <Hint>
          Flashing speeds up in an effect&apos;s last two rounds and stops when it expires or is refreshed. A
          reduced-motion system setting turns it off.
        </Hint>
        <FontSizeRow value={prefs.fontSize} onChange={(fontSize) => onPrefs({ ...prefs, fontSize })} />
        <Hint>A popped-out character window starts at this size and has its own A− and A+ buttons.</Hint>
        <ChoiceRow label="Theme" value={theme} choices={themeChoices} onChange={onTheme} />
        <Hint>
          Forgebound has dark bronze and ember accents; Gilded Parchment is a warm, readable light theme. The
          existing choices are unchanged.
        </Hint>
      </SettingsGroup>
      <CombatOverlayGroup prefs={prefs} onPrefs={onPrefs} />
    </>
  );
}
