import { useId, type ReactNode } from 'react';
import {
  exclusiveBits,
  hasModifier,
  hostEvents,
  MODIFIER_BIT,
  numericSetting,
  toggleScriptEvent,
} from './scriptEvents';
import { scriptHosts, type ScriptEventInfo, type TriggerRecord } from './triggerRecord';

export interface ScriptAdvancedProps {
  readonly draft: TriggerRecord;
  readonly catalog: readonly ScriptEventInfo[];
  readonly busy: boolean;
  readonly mode: 'source' | 'visual';
  readonly onMode: (mode: 'source' | 'visual') => void;
  readonly onChange: (draft: TriggerRecord) => void;
  /** The code editor, or the Visual steps, of the script text. */
  readonly editor: ReactNode;
}

/** The Advanced (code) view: every field of the record, the event grid and the script text. */
export function ScriptAdvanced({
  draft,
  catalog,
  busy,
  mode,
  onMode,
  onChange,
  editor,
}: ScriptAdvancedProps) {
  const id = useId();
  const saved = draft.draft_revision > 0;
  const numeric = numericSetting(draft.host, draft.events);
  const exclusive = exclusiveBits(draft.host);
  const events = hostEvents(catalog, draft.host).filter(
    (event) => event.bit !== MODIFIER_BIT || hasModifier(draft.host),
  );
  return (
    <div className="scripts-advanced">
      <p className="form-hint">
        {`Zone ${draft.zone} · draft revision ${saved ? draft.draft_revision : 'new'} · ${
          draft.active_revision > 0 ? `active revision ${draft.active_revision}` : 'disabled'
        }. Saving never activates a script.`}
      </p>
      <div className="scripts-fields">
        <label htmlFor={`${id}-name`}>Name</label>
        <input
          id={`${id}-name`}
          maxLength={127}
          value={draft.name}
          disabled={busy}
          onChange={(e) => onChange({ ...draft, name: e.target.value })}
        />
        <label htmlFor={`${id}-host`}>Host</label>
        <select
          id={`${id}-host`}
          value={draft.host}
          disabled={busy || saved}
          onChange={(e) => onChange({ ...draft, host: Number(e.target.value), events: 0 })}
        >
          {scriptHosts.map((host) => (
            <option key={host.host} value={host.host}>
              {host.label}
            </option>
          ))}
        </select>
        <label htmlFor={`${id}-numeric`}>{numeric.label}</label>
        <div>
          <input
            id={`${id}-numeric`}
            type="number"
            min={0}
            max={numeric.cap}
            value={numeric.unused ? 0 : draft.numeric}
            disabled={busy || numeric.unused}
            aria-describedby={`${id}-numeric-hint`}
            onChange={(e) => {
              const value = Math.trunc(Number(e.target.value));
              if (Number.isFinite(value))
                onChange({ ...draft, numeric: Math.max(0, Math.min(numeric.cap, value)) });
            }}
          />
          <p id={`${id}-numeric-hint`} className="form-hint">
            {numeric.hint}
          </p>
        </div>
        <label htmlFor={`${id}-argument`}>Matching word/phrase</label>
        <input
          id={`${id}-argument`}
          maxLength={1023}
          value={draft.argument}
          disabled={busy}
          onChange={(e) => onChange({ ...draft, argument: e.target.value })}
        />
      </div>
      <fieldset className="scripts-events" disabled={busy}>
        <legend>Events</legend>
        {events.length === 0 && <p className="form-hint">The game sent no events for this host.</p>}
        {events.map((event) => (
          <label key={event.bit} className="scripts-event">
            <input
              type="checkbox"
              checked={(draft.events & event.bit) !== 0}
              onChange={() => onChange({ ...draft, ...toggleScriptEvent(draft, event) })}
            />
            <span className="scripts-event__name">{event.name}</span>
            {event.bit === MODIFIER_BIT && <span className="scripts-badge">modifier</span>}
            {(exclusive & event.bit) !== 0 && <span className="scripts-badge">exclusive</span>}
            <span className="scripts-event__about">{event.description}</span>
          </label>
        ))}
      </fieldset>
      <div className="scripts-text">
        <div className="scripts-row" role="group" aria-label="Script text">
          <strong>Script text</strong>
          <button type="button" aria-pressed={mode === 'source'} onClick={() => onMode('source')}>
            Source
          </button>
          <button type="button" aria-pressed={mode === 'visual'} onClick={() => onMode('visual')}>
            Visual steps
          </button>
        </div>
        {editor}
      </div>
    </div>
  );
}
