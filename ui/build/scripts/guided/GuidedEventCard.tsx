import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { guidedEvents, isNoPlayerEvent, type GuidedEvent } from './guidedEvents';
import { changeGuidedEvent, type GuidedModel } from './guidedModel';
import { Hint, NumberField } from './GuidedStepFields';
import { GuidedTextField } from './GuidedTextField';

/** An event of the game's catalog: the host it belongs to (0 mobile, 1 object, 2 room), its name and meaning. */
export interface GuidedCatalogEvent {
  readonly host: number;
  readonly name: string;
  readonly description: string;
}

const hostNumbers: Readonly<Record<PrototypeKind, number>> = { mob: 0, obj: 1, room: 2 };

/**
 * The events the first card offers as buttons, and the game's other events of the host for the menu. The
 * friendly ones are those the game lists for the host; a game that sent no catalog gets all of them.
 */
export function guidedEventChoices(
  host: PrototypeKind,
  catalog: readonly GuidedCatalogEvent[],
): { friendly: readonly GuidedEvent[]; more: readonly GuidedCatalogEvent[] } {
  const own = catalog.filter((event) => event.host === hostNumbers[host]);
  const names = new Set(own.map((event) => event.name));
  const friendly =
    catalog.length === 0 ? guidedEvents[host] : guidedEvents[host].filter((event) => names.has(event.name));
  const shown = new Set(friendly.map((event) => event.name));
  return { friendly, more: own.filter((event) => !shown.has(event.name) && event.name !== 'global') };
}

interface NumberSetting {
  readonly label: string;
  readonly min: number;
  readonly max?: number;
  readonly hint: (value: number) => string;
}

function numberSetting(event: string): NumberSetting | undefined {
  switch (event) {
    case 'time':
      return { label: 'Game hour (0-23)', min: 0, max: 23, hint: () => '' };
    case 'bribe':
      return { label: 'At least this many coins', min: 1, hint: () => '' };
    case 'weather':
      return undefined;
    case 'hitprcnt':
      return {
        label: 'Health threshold (%)',
        min: 1,
        max: 100,
        hint: (value) => `Runs while its health is below ${value}%.`,
      };
    default:
      return {
        label: 'Chance it runs (%)',
        min: 1,
        max: 100,
        hint: (value) => (value === 100 ? 'Every time.' : `About ${value} times in 100.`),
      };
  }
}

const wordFields: Readonly<Record<string, { label: string; placeholder: string; hint: string }>> = {
  command: {
    label: 'The word they type',
    placeholder: 'pull lever',
    hint: 'Players type this in the room. The game won\'t also say "Huh?".',
  },
  speech: {
    label: 'The word or phrase they say',
    placeholder: 'password',
    hint: 'Matches when said anywhere in a sentence.',
  },
};

export interface GuidedEventCardProps {
  readonly host: PrototypeKind;
  readonly model: GuidedModel;
  readonly onChange: (model: GuidedModel) => void;
  readonly catalog: readonly GuidedCatalogEvent[];
}

/** The first card, "When…": the event the script runs on, its word and its number. */
export function GuidedEventCard({ host, model, onChange, catalog }: GuidedEventCardProps) {
  const { friendly, more } = guidedEventChoices(host, catalog);
  const setting = numberSetting(model.event);
  const word = wordFields[model.event];
  const choose = (event: string) => {
    if (event !== model.event) onChange(changeGuidedEvent(model, event));
  };
  return (
    <>
      <div className="guided-events" role="group" aria-label="Events">
        {friendly.map((event) => (
          <button
            key={event.name}
            type="button"
            className="guided-event"
            aria-pressed={model.event === event.name}
            onClick={() => choose(event.name)}
          >
            <span className="guided-event__label">{event.label}</span>
            <span className="guided-event__help">{event.help}</span>
          </button>
        ))}
      </div>
      {more.length > 0 && (
        <label className="form-field guided-more">
          <span className="form-field__label">More events</span>
          <select
            value={more.some((event) => event.name === model.event) ? model.event : ''}
            onChange={(event) => choose(event.target.value || model.event)}
          >
            <option value="">Pick another event…</option>
            {more.map((event) => (
              <option key={event.name} value={event.name}>
                {event.name}: {event.description}
              </option>
            ))}
          </select>
        </label>
      )}
      {isNoPlayerEvent(model.event) && (
        <p className="guided-note">
          This event has no player actor. Use room or host actions; player conditions and player-targeted
          actions need an event such as enter, get or consume.
        </p>
      )}
      <div className="form-grid">
        {word && (
          <GuidedTextField
            label={word.label}
            value={model.word}
            maxLength={200}
            placeholder={word.placeholder}
            hint={word.hint}
            onChange={(changed) => onChange({ ...model, word: changed })}
          />
        )}
        {setting ? (
          <>
            <NumberField
              label={setting.label}
              value={model.numeric}
              min={setting.min}
              max={setting.max}
              onChange={(numeric) => onChange({ ...model, numeric })}
            />
            {setting.hint(model.numeric) !== '' && <Hint>{setting.hint(model.numeric)}</Hint>}
          </>
        ) : (
          <Hint>Runs when the zone weather changes.</Hint>
        )}
      </div>
    </>
  );
}
