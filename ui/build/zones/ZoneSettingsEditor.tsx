import { useId, useState } from 'react';
import { CheckField } from '../forms/fields/CheckField';
import type { ResetOperation } from './resetOperations';
import { ResetNumberField } from './ResetNumberField';
import type { ZoneRow } from './zoneRow';
import {
  autoexitsOperation,
  codexHiddenOperation,
  forgeChanceText,
  forgeOperation,
  lifespanOperation,
  MAX_ZONE_NAME,
  modeOperation,
  renameOperation,
  resetModeLabel,
  type ForgeForm,
} from './zoneSettingsOperations';

export interface ZoneSettingsEditorProps {
  /** The zone's settings as last read back from the game. */
  readonly head: ZoneRow;
  readonly zone: number;
  /** The game's catalogues; its `forge_themes` are the looks offered. */
  readonly meta: Readonly<Record<string, unknown>>;
  /** Sends one change; the editor around it reads the settings back. */
  readonly apply: (operation: ResetOperation) => void;
  readonly disabled?: boolean;
}

const KNOWN_MODES = [0, 1, 2];

const themesOf = (meta: Readonly<Record<string, unknown>>, current: string | undefined): string[] => {
  const themes = meta.forge_themes;
  const listed = Array.isArray(themes)
    ? themes.filter((theme): theme is string => typeof theme === 'string')
    : [];
  if (listed.length > 0)
    return current === undefined || listed.includes(current) ? listed : [...listed, current];
  return [current ?? 'default'];
};

const savedForge = (head: ZoneRow, themes: readonly string[]): ForgeForm => ({
  on: head.forge !== null,
  theme: head.forge?.theme ?? themes[0],
  chance: forgeChanceText(head.forge),
});

/** A zone's own settings, each sent as soon as it is changed, the fields following what the game read back. */
export function ZoneSettingsEditor({ head, zone, meta, apply, disabled = false }: ZoneSettingsEditorProps) {
  const titleId = useId();
  const themes = themesOf(meta, head.forge?.theme);
  const shownName = head.name.replace(/~$/, '');
  // The builder's edits hold only over the settings they were made on: a read-back setting replaces them.
  const [nameEdit, setNameEdit] = useState<{ over: string; name: string } | null>(null);
  const name = nameEdit !== null && nameEdit.over === shownName ? nameEdit.name : shownName;
  const setName = (typed: string) => setNameEdit({ over: shownName, name: typed });
  const forgeKey = `${head.forge?.theme}|${head.forge?.chance}|${themes.join(',')}`;
  const [forgeEdit, setForgeEdit] = useState<{ over: string; form: ForgeForm } | null>(null);
  const forge = forgeEdit !== null && forgeEdit.over === forgeKey ? forgeEdit.form : savedForge(head, themes);
  const setForge = (form: ForgeForm) => setForgeEdit({ over: forgeKey, form });

  const rename = renameOperation(head.name, name);
  const forgeChange = forgeOperation(head.forge, forge);
  const modes = KNOWN_MODES.includes(head.mode) ? KNOWN_MODES : [...KNOWN_MODES, head.mode];
  return (
    <section className="form-section zone-settings" aria-labelledby={titleId}>
      <h3 id={titleId}>
        Zone {zone} settings · rooms {head.low}–{head.high}
      </h3>
      <div className="form-row">
        <label className="zone-settings__pair">
          <span>Name</span>
          <input
            type="text"
            aria-label="Zone name"
            maxLength={MAX_ZONE_NAME}
            value={name}
            disabled={disabled}
            onChange={(event) => setName(event.target.value)}
          />
        </label>
        {rename && (
          <button type="button" disabled={disabled} onClick={() => apply(rename)}>
            Rename
          </button>
        )}
      </div>
      <div className="form-row">
        <span className="zone-settings__pair">
          <span>Resets every</span>
          <ResetNumberField
            value={head.lifespan}
            label="Minutes between resets"
            kept={(minutes) => Math.max(1, minutes)}
            disabled={disabled}
            onCommit={(minutes) => apply(lifespanOperation(minutes))}
          />
          <span>minutes ·</span>
        </span>
        <select
          aria-label="Reset mode"
          value={head.mode}
          disabled={disabled}
          onChange={(event) => apply(modeOperation(Number(event.target.value)))}
        >
          {modes.map((mode) => (
            <option key={mode} value={mode}>
              {resetModeLabel(mode)}
            </option>
          ))}
        </select>
        <CheckField
          label=" Show obvious exits"
          checked={Boolean(head.autoexits)}
          disabled={disabled}
          onChange={(on) => apply(autoexitsOperation(on))}
        />
        <CheckField
          label=" Hide from mortal Codex"
          checked={Boolean(head.codexhidden)}
          disabled={disabled}
          onChange={(hidden) => apply(codexHiddenOperation(hidden))}
        />
      </div>
      <div className="form-row">
        <CheckField
          label=" Mobs here drop forged gear"
          checked={forge.on}
          disabled={disabled}
          onChange={(on) => setForge({ ...forge, on })}
        />
        {forge.on && (
          <>
            <span className="zone-settings__pair">
              <span>look</span>
              <select
                aria-label="Forged gear look"
                value={forge.theme}
                disabled={disabled}
                onChange={(event) => setForge({ ...forge, theme: event.target.value })}
              >
                {themes.map((theme) => (
                  <option key={theme} value={theme}>
                    {theme}
                  </option>
                ))}
              </select>
            </span>
            <span className="zone-settings__pair">
              <span>chance</span>
              <input
                type="text"
                inputMode="decimal"
                className="zone-settings__chance"
                aria-label="Drop chance percent"
                value={forge.chance}
                disabled={disabled}
                onChange={(event) =>
                  setForge({ ...forge, chance: event.target.value.replace(/[^\d.]/g, '') })
                }
              />
              <span>% per player per kill</span>
            </span>
          </>
        )}
        <button
          type="button"
          disabled={disabled || forgeChange === undefined}
          onClick={() => forgeChange && apply(forgeChange)}
        >
          Save forge rule
        </button>
      </div>
      <p className="form-hint">
        A mob&apos;s own override (its tier, chance or look) is still set on the mob with <code>medit</code>.
      </p>
    </section>
  );
}
