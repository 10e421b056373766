import { useId, useState } from 'react';
import type { ProcedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureEntry } from '../loot/procedures';
import type { MobRecord } from '../model/prototypeRecord';
import { archetypeStats } from './archetypeEntries';
import { archetypePartySizes, type ArchetypePartySize, type EncounterArchetype } from './encounterArchetypes';
import {
  archetypeCardLine,
  archetypeDifficultyLine,
  archetypeLoadNote,
  archetypePartyLine,
  archetypesFor,
  archetypeStatsNote,
  archetypeStrengths,
  ENCOUNTER_LIBRARY_TITLE,
  firstArchetypeFor,
  initialArchetypeParty,
  LIBRARY_NOTE,
  loadableArchetype,
  loadArchetypeLabel,
  missingArchetypeProcs,
  missingProcsNote,
  partySizeLabel,
} from './encounterLibrary';
import './bosses.css';

export interface EncounterLibraryProps {
  /** The mob draft whose hit and damage dice the archetypes are scaled by. */
  readonly mob: Pick<MobRecord, 'hitdice' | 'damdice'> | undefined;
  readonly catalog: ProcedureCatalog;
  /** "Load <name>": the archetype and the entries it built from the draft. */
  readonly onLoad: (archetype: EncounterArchetype, entries: ProcedureEntry[]) => void;
  readonly onClose: () => void;
  /** The group size the library opens at. */
  readonly initialParty?: ArchetypePartySize;
  /** Whether the entries go into a review's draft rather than the Boss Builder's layout. */
  readonly reviewDraft?: boolean;
}

/** The built-in encounter archetypes: pick one for a group size and strength, read it, and load it. */
export function EncounterLibrary({
  mob,
  catalog,
  onLoad,
  onClose,
  initialParty = initialArchetypeParty,
  reviewDraft = false,
}: EncounterLibraryProps) {
  const id = useId();
  const [party, setParty] = useState<ArchetypePartySize>(initialParty);
  const [chosenId, setChosenId] = useState(() => firstArchetypeFor(initialParty).id);
  const [strength, setStrength] = useState(100);
  const listed = archetypesFor(party);
  const chosen = listed.find((archetype) => archetype.id === chosenId) ?? listed[0];
  const stats = mob && archetypeStats(mob, strength);
  const missing = missingArchetypeProcs(chosen, catalog);
  const entries = loadableArchetype(chosen, stats, catalog);

  return (
    <section className="boss-panel encounter-library" aria-labelledby={`${id}-title`}>
      <div className="boss-panel__head">
        <h3 id={`${id}-title`}>{ENCOUNTER_LIBRARY_TITLE}</h3>
        <button type="button" onClick={onClose}>
          Close library
        </button>
      </div>
      <div className="loot-row">
        <label htmlFor={`${id}-party`}>Suggested group size</label>
        <select
          id={`${id}-party`}
          value={party}
          onChange={(event) => {
            const next = event.target.value as ArchetypePartySize;
            setParty(next);
            setChosenId(firstArchetypeFor(next).id);
          }}
        >
          {archetypePartySizes.map((size) => (
            <option key={size} value={size}>
              {partySizeLabel(size)}
            </option>
          ))}
        </select>
        <label htmlFor={`${id}-strength`}>Damage, healing &amp; shields</label>
        <select
          id={`${id}-strength`}
          value={strength}
          onChange={(event) => setStrength(Number(event.target.value))}
        >
          {archetypeStrengths.map((choice) => (
            <option key={choice.percent} value={choice.percent}>
              {choice.label}
            </option>
          ))}
        </select>
      </div>
      <p className="loot-hint">{LIBRARY_NOTE}</p>
      <div className="encounter-library__body">
        <ul className="encounter-library__cards" aria-label={partySizeLabel(party)}>
          {listed.map((archetype) => (
            <li key={archetype.id}>
              <button
                type="button"
                className="encounter-card"
                aria-pressed={archetype.id === chosen.id}
                onClick={() => setChosenId(archetype.id)}
              >
                <strong>{archetype.name}</strong>
                <span>{archetypeCardLine(archetype)}</span>
                <span className="loot-hint">{archetype.summary}</span>
              </button>
            </li>
          ))}
        </ul>
        <article className="encounter-detail" aria-labelledby={`${id}-name`}>
          <h4 id={`${id}-name`}>{chosen.name}</h4>
          <p>{archetypeDifficultyLine(chosen)}</p>
          <p>{archetypePartyLine(chosen)}</p>
          <p>{chosen.summary}</p>
          <p>
            <strong>Suggested roles:</strong> {chosen.roles}
          </p>
          <ul className="encounter-detail__mechanics">
            {chosen.mechanics.map((mechanic) => (
              <li key={mechanic}>{mechanic}</li>
            ))}
          </ul>
          <p>
            <strong>Fight flow:</strong> {chosen.plan}
          </p>
          <p>
            <strong>Useful responses:</strong> {chosen.counter}
          </p>
          <p className="loot-hint">{archetypeStatsNote(stats)}</p>
          {missing.length > 0 && <p className="loot-problem">{missingProcsNote(missing)}</p>}
          <div className="loot-row">
            <button
              type="button"
              className="primary"
              disabled={!entries}
              onClick={() => entries && onLoad(chosen, entries)}
            >
              {loadArchetypeLabel(chosen)}
            </button>
          </div>
          <p className="loot-hint">{archetypeLoadNote(reviewDraft)}</p>
        </article>
      </div>
    </section>
  );
}
