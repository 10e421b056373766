import { useEffect, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { ZoneRow } from '../zones/zoneRow';
import type { ForgeZoneRules } from './forgeTables';
import {
  ADDED_ZONE_CHANCE,
  NO_ZONE_RULES,
  readForgeZoneRules,
  removeZoneRule,
  saveZoneRule,
  zoneChanceDraft,
  zoneChanceText,
  zonesWithoutRule,
  zoneRuleName,
} from './forgeZoneRules';

export interface ForgeZoneRulesEditorProps {
  readonly client: BuilderClient;
  /** The builder's zones; those without a rule are offered under "Add a zone…". */
  readonly zones: readonly Pick<ZoneRow, 'vnum' | 'name'>[];
  /** Hears whether some rule holds an unsaved draft. */
  readonly onDirtyChange?: (dirty: boolean) => void;
}

interface ZoneDraft {
  readonly theme: string;
  readonly chance: string;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/**
 * The zones that drop forged gear, each with its look and chance, saved or removed one zone at a time. Any
 * refused save is a note and keeps what was typed.
 */
export function ForgeZoneRulesEditor({ client, zones, onDirtyChange }: ForgeZoneRulesEditorProps) {
  // The rules are those read for one client; another client's count as not read yet.
  const [read, setRead] = useState<{ client: BuilderClient; rules: ForgeZoneRules } | null>(null);
  const rules = read?.client === client ? read.rules : null;
  const setRules = (next: ForgeZoneRules) => setRead({ client, rules: next });
  const [drafts, setDrafts] = useState<Readonly<Record<number, ZoneDraft>>>({});
  const [adding, setAdding] = useState('');
  const [busy, setBusy] = useState(false);
  const [note, setNote] = useState('');

  useEffect(() => {
    let current = true;
    readForgeZoneRules(client).then(
      (found) => current && setRead({ client, rules: found }),
      (error: unknown) => {
        if (!current) return;
        setRead({ client, rules: { rules: [], themes: [] } });
        setNote(messageOf(error));
      },
    );
    return () => {
      current = false;
    };
  }, [client]);

  const dirty = Object.keys(drafts).length > 0;
  useEffect(() => {
    onDirtyChange?.(dirty);
  }, [onDirtyChange, dirty]);

  if (!rules) return <p className="forge-hint">Loading…</p>;

  const run = async (work: () => Promise<{ rules: ForgeZoneRules; note: string }>, zone: number) => {
    setBusy(true);
    setNote('');
    try {
      const done = await work();
      setRules(done.rules);
      setDrafts((now) => Object.fromEntries(Object.entries(now).filter(([key]) => key !== String(zone))));
      setNote(done.note);
    } catch (error) {
      setNote(messageOf(error));
    } finally {
      setBusy(false);
    }
  };

  const addable = zonesWithoutRule(zones, rules);
  const chosen = addable.find((zone) => String(zone.vnum) === adding);
  return (
    <div className="forge-panel">
      {rules.rules.length === 0 ? (
        <p className="forge-hint">{NO_ZONE_RULES}</p>
      ) : (
        <ul className="forge-rules">
          {rules.rules.map((rule) => {
            const draft = drafts[rule.zone];
            const shown = draft ?? { theme: rule.theme, chance: zoneChanceDraft(rule) };
            const change = (patch: Partial<ZoneDraft>) =>
              setDrafts((now) => ({ ...now, [rule.zone]: { ...shown, ...patch } }));
            const name = zoneRuleName(rule);
            return (
              <li className="forge-rule" key={rule.zone}>
                <span className="forge-rule-name">{name}</span>
                <span className="forge-rule-zone">zone {rule.zone}</span>
                <label>
                  Look
                  <select value={shown.theme} onChange={(event) => change({ theme: event.target.value })}>
                    {!rules.themes.includes(shown.theme) && (
                      <option value={shown.theme}>{shown.theme}</option>
                    )}
                    {rules.themes.map((theme) => (
                      <option key={theme} value={theme}>
                        {theme}
                      </option>
                    ))}
                  </select>
                </label>
                <label>
                  Chance
                  <input
                    type="text"
                    inputMode="decimal"
                    value={shown.chance}
                    onChange={(event) => change({ chance: zoneChanceText(event.target.value) })}
                  />
                  %
                </label>
                <button
                  type="button"
                  disabled={busy || draft === undefined}
                  onClick={() =>
                    void run(() => saveZoneRule(client, rule.zone, shown.theme, shown.chance), rule.zone)
                  }
                >
                  Save
                </button>
                <button
                  type="button"
                  disabled={busy}
                  onClick={() => void run(() => removeZoneRule(client, rule.zone), rule.zone)}
                >
                  Remove
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <div className="forge-actions">
        <select aria-label="Add a zone" value={adding} onChange={(event) => setAdding(event.target.value)}>
          <option value="">Add a zone…</option>
          {addable.map((zone) => (
            <option key={zone.vnum} value={zone.vnum}>
              {zone.label}
            </option>
          ))}
        </select>
        <button
          type="button"
          disabled={busy || chosen === undefined || rules.themes.length === 0}
          onClick={() => {
            if (!chosen) return;
            setAdding('');
            void run(
              () => saveZoneRule(client, chosen.vnum, rules.themes[0] ?? '', ADDED_ZONE_CHANCE),
              chosen.vnum,
            );
          }}
        >
          Add with a 2% chance
        </button>
      </div>
      <p className="forge-note" role="status">
        {note}
      </p>
    </div>
  );
}
