import { useEffect, useId, useRef, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { ProcedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureEntry } from '../loot/procedures';
import type { MobRecord } from '../model/prototypeRecord';
import type { BossBuilderData } from './bossBuilderData';
import { failureText } from './BossLayoutPanels';
import { loadBossBuilderData } from './bossPresets';
import {
  archetypeStagedNote,
  BUILD_THIS_FIGHT,
  BUILD_THIS_FIGHT_HINT,
  PREPARING_FIGHT,
  presetStagedNote,
  randomizeLabel,
  REVIEW_PRESET_HINT,
  reviewPresetChoiceLabel,
  stageFightEntries,
} from './buildThisFight';
import { EncounterLibrary } from './EncounterLibrary';
import { partyForBossSize } from './encounterLibrary';
import { randomReviewFight } from './randomFight';
import './bosses.css';

export interface BuildThisFightProps {
  readonly builder: BuilderClient;
  /** The review's mob draft; staging replaces its procedures. */
  readonly draft: MobRecord;
  readonly catalog: ProcedureCatalog;
  /** The draft with a fight staged; it is saved where it is reviewed. */
  readonly onChange: (draft: MobRecord) => void;
  /** Whether a random fight is being prepared, so the editor holds still meanwhile. */
  readonly onBusyChange: (busy: boolean) => void;
}

/**
 * "Build this fight" in a fight review: a random fight for the saved boss size, a suggested encounter or a
 * shared preset, staged straight into the review's draft.
 */
export function BuildThisFight({ builder, draft, catalog, onChange, onBusyChange }: BuildThisFightProps) {
  const id = useId();
  const [data, setData] = useState<BossBuilderData>();
  const [alert, setAlert] = useState('');
  const [status, setStatus] = useState('');
  const [busy, setBusy] = useState(false);
  const [library, setLibrary] = useState(false);
  const [chosenPreset, setChosenPreset] = useState('');
  const open = useRef(true);

  useEffect(() => {
    open.current = true;
    loadBossBuilderData(builder).then(
      (shared) => open.current && setData(shared),
      (error: unknown) => open.current && setAlert(failureText(error)),
    );
    return () => {
      open.current = false;
    };
  }, [builder]);

  const stage = (entries: readonly ProcedureEntry[], generated: boolean, note: string) => {
    const staged = stageFightEntries(draft, entries, generated, catalog);
    if ('alert' in staged) {
      setAlert(staged.alert);
      return false;
    }
    setAlert('');
    setStatus(note);
    onChange(staged.draft);
    return true;
  };

  const randomize = () => {
    setBusy(true);
    onBusyChange(true);
    setAlert('');
    setStatus(PREPARING_FIGHT);
    void randomReviewFight(builder, draft, catalog).then((outcome) => {
      if (!open.current) return;
      setBusy(false);
      onBusyChange(false);
      if ('alert' in outcome) {
        setStatus('');
        setAlert(outcome.alert);
        return;
      }
      setStatus(outcome.status);
      onChange(outcome.draft);
    });
  };

  const preset = data?.presets.find((each) => each.name === chosenPreset);
  return (
    <section className="loot-box build-this-fight" aria-labelledby={`${id}-title`}>
      <h3 id={`${id}-title`}>{BUILD_THIS_FIGHT}</h3>
      <p className="loot-hint">{BUILD_THIS_FIGHT_HINT}</p>
      <div className="loot-row">
        <button type="button" disabled={busy} onClick={randomize}>
          {randomizeLabel(draft.bossSize)}
        </button>
        <button type="button" aria-pressed={library} onClick={() => setLibrary((shown) => !shown)}>
          Suggested proc layouts
        </button>
      </div>
      {library && (
        <EncounterLibrary
          mob={draft}
          catalog={catalog}
          initialParty={partyForBossSize(draft.bossSize)}
          reviewDraft
          onLoad={(archetype, entries) => {
            if (stage(entries, true, archetypeStagedNote(archetype.name))) setLibrary(false);
          }}
          onClose={() => setLibrary(false)}
        />
      )}
      <div className="loot-row" role="group" aria-label="Saved proc presets">
        <label htmlFor={`${id}-preset`}>Shared proc preset</label>
        <select
          id={`${id}-preset`}
          value={preset?.name ?? ''}
          disabled={!data}
          onChange={(event) => setChosenPreset(event.target.value)}
        >
          <option value="">Choose a preset</option>
          {data?.presets.map((each) => (
            <option key={each.name} value={each.name}>
              {reviewPresetChoiceLabel(each)}
            </option>
          ))}
        </select>
        <button
          type="button"
          disabled={!preset}
          onClick={() => preset && stage(preset.entries, false, presetStagedNote(preset.name))}
        >
          Use preset in this draft
        </button>
      </div>
      <p className="loot-hint">{REVIEW_PRESET_HINT}</p>
      <p role="status" className="boss-status">
        {status}
      </p>
      {alert && (
        <p role="alert" className="loot-problem">
          {alert}
        </p>
      )}
    </section>
  );
}
