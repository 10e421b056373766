/**
 * What a player reads when looking at or examining an item: a list of descriptions by keyword where the game
 * keeps several, else the one look text.
 */
import type { Look, ObjectRecord } from '../model/prototypeRecord';
import { FormField } from './fields/FormField';
import { LongTextField } from './fields/LongTextField';

export interface ObjectLooksProps {
  readonly item: ObjectRecord;
  readonly onItem: (next: ObjectRecord) => void;
}

export function ObjectLooks({ item, onItem }: ObjectLooksProps) {
  const { looks } = item;
  if (!Array.isArray(looks))
    return (
      <LongTextField
        label="Look at description"
        value={item.look ?? ''}
        onChange={(look) => onItem({ ...item, look })}
      />
    );
  const change = (index: number, patch: Partial<Look>) =>
    onItem({ ...item, looks: looks.map((look, at) => (at === index ? { ...look, ...patch } : look)) });
  return (
    <fieldset className="form-section form-field--wide">
      <legend>Look / examine descriptions</legend>
      {looks.map((look, index) => (
        <div key={index} className="object-form__look" role="group" aria-label={`Look text ${index + 1}`}>
          <FormField label="Keywords" wide>
            <input
              type="text"
              value={look.words}
              onChange={(event) => change(index, { words: event.target.value })}
            />
          </FormField>
          <LongTextField
            label={`Look text ${index + 1}`}
            value={look.text}
            onChange={(text) => change(index, { text })}
          />
          <div>
            <button
              type="button"
              onClick={() => onItem({ ...item, looks: looks.filter((_, at) => at !== index) })}
            >
              Remove description
            </button>
          </div>
        </div>
      ))}
      <div>
        <button type="button" onClick={() => onItem({ ...item, looks: [...looks, { words: '', text: '' }] })}>
          + Add look / examine description
        </button>
      </div>
    </fieldset>
  );
}
