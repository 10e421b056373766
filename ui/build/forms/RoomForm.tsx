import type { RoomRecord } from '../model/prototypeRecord';
import { catalogueNames, choicesWith } from './catalogueNames';
import { ExitEditor } from './ExitEditor';
import { FlagChips } from './fields/FlagChips';
import { FormField } from './fields/FormField';
import { LongTextField } from './fields/LongTextField';
import type { FormProps } from './formProps';
import { titleCase } from './prose';
import { RoomLooks } from './RoomLooks';
import { RoomMotionFields } from './RoomMotionFields';
import { withMotion } from './roomExits';
import './fields/fields.css';
import './roomForm.css';

/** The room form: what a player reads on entering, the room's flags, its exits, its current and its looks. */
export function RoomForm({ draft, onDraft, meta, client, disabled = false }: FormProps<RoomRecord>) {
  const change = (patch: Partial<RoomRecord>) => onDraft({ ...draft, ...patch });
  const sectors = choicesWith(catalogueNames(meta.sectors), draft.sector);
  return (
    <fieldset className="prototype-form room-form" disabled={disabled}>
      <div className="form-grid">
        <FormField label="Name" wide>
          <input
            type="text"
            maxLength={70}
            value={draft.name}
            onChange={(event) => change({ name: event.target.value })}
          />
        </FormField>
        <LongTextField
          label="Description"
          rows={9}
          value={draft.description}
          disabled={disabled}
          onChange={(description) => change({ description })}
        />
        <FormField label="Terrain">
          <select value={draft.sector} onChange={(event) => change({ sector: event.target.value })}>
            {sectors.map((sector) => (
              <option key={sector} value={sector}>
                {titleCase(sector)}
              </option>
            ))}
          </select>
        </FormField>
        <div className="form-field form-field--wide">
          <span className="form-field__label">Flags</span>
          <FlagChips
            all={catalogueNames(meta.room_flags)}
            on={draft.flags}
            group="room"
            label="Flags"
            disabled={disabled}
            onChange={(flags) => change({ flags })}
          />
        </div>
      </div>
      <ExitEditor
        room={draft}
        dirs={catalogueNames(meta.dirs)}
        client={client}
        onExits={(exits) => change({ exits })}
      />
      <RoomMotionFields motion={draft.motion} onMotion={(motion) => onDraft(withMotion(draft, motion))} />
      <RoomLooks looks={draft.looks} cut={draft.looks_cut === true} onLooks={(looks) => change({ looks })} />
    </fieldset>
  );
}
