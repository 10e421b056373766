/** The open recipe's cards: its keywords and result, its parts, its tools and the room it must be made in. */
import { NumberInput } from '../../components/NumberInput';
import { PrototypePicker } from '../forms/PrototypePicker';
import type { ListRow } from '../window/prototypeList';
import type { AssemblyRecipe } from './assemblyRecipe';
import { PARTS_NOTE, TOOLS_NOTE } from './assemblyTexts';
import {
  FORGE_BASE_ALERT,
  isForgeBaseItem,
  MAX_KEYWORDS,
  MAX_PART_QUANTITY,
  MAX_PARTS,
  MAX_TOOLS,
} from './checkAssembly';
import { addPart, addTool } from './recipeDrafts';
import { ANYWHERE, typedRoom } from './requiredRoom';
import { RoomPicker } from './RoomPicker';

export interface RecipeFormProps {
  readonly draft: AssemblyRecipe;
  /** The zone whose objects and rooms the pickers offer first. */
  readonly zone: number | null;
  readonly objects: readonly ListRow[];
  readonly rooms: readonly ListRow[];
  /** The character's room, when known. */
  readonly here: number | null;
  readonly disabled: boolean;
  readonly onChange: (change: (draft: AssemblyRecipe) => AssemblyRecipe) => void;
  readonly onResult: (vnum: number) => void;
  readonly onPart: (index: number, vnum: number) => void;
  readonly onTool: (index: number, vnum: number) => void;
}

const without = <Row,>(rows: readonly Row[], index: number): Row[] => rows.filter((_, at) => at !== index);

export function RecipeForm(props: RecipeFormProps) {
  const { draft, zone, rooms, here, disabled, onChange } = props;
  const fallback = props.objects.map((row) => [row.vnum, row.name] as const);
  const picked = (vnum: number) => (vnum >= 1 ? vnum : null);
  const pickRoom = (room: number, roomName: string) => onChange((old) => ({ ...old, room, roomName }));
  return (
    <>
      <section className="help-card recipe-card" aria-labelledby="recipe-result">
        <h4 id="recipe-result">Recipe and result</h4>
        <label className="form-field">
          <span className="form-field__label">Keywords players type</span>
          <input
            type="text"
            maxLength={MAX_KEYWORDS}
            value={draft.keywords}
            disabled={disabled}
            onChange={(event) => {
              const keywords = event.target.value;
              onChange((old) => ({ ...old, keywords }));
            }}
          />
        </label>
        <PrototypePicker
          kind="item"
          label="Result item"
          value={picked(draft.result)}
          zone={zone}
          fallback={fallback}
          disabled={disabled}
          onPick={props.onResult}
        />
        <p className="form-hint">
          {draft.resultName} · {draft.resultTypeName}
        </p>
        {isForgeBaseItem(draft.result) && (
          <p className="form-error" role="alert">
            {FORGE_BASE_ALERT}
          </p>
        )}
      </section>
      <section className="help-card recipe-card" aria-labelledby="recipe-parts">
        <h4 id="recipe-parts">
          Parts ({draft.parts.length}/{MAX_PARTS})
        </h4>
        <p className="form-hint">{PARTS_NOTE}</p>
        {draft.parts.map((part, index) => (
          <div className="recipe-item" key={index}>
            <PrototypePicker
              kind="item"
              label={`Part ${index + 1}`}
              value={picked(part.vnum)}
              zone={zone}
              fallback={fallback}
              disabled={disabled}
              onPick={(vnum) => props.onPart(index, vnum)}
            />
            <label className="form-field recipe-quantity">
              <span className="form-field__label">Quantity</span>
              <NumberInput
                min={1}
                max={MAX_PART_QUANTITY}
                value={part.quantity}
                disabled={disabled}
                onValueChange={(quantity) =>
                  onChange((old) => ({
                    ...old,
                    parts: old.parts.map((each, at) => (at === index ? { ...each, quantity } : each)),
                  }))
                }
              />
            </label>
            <button
              type="button"
              disabled={disabled}
              onClick={() => onChange((old) => ({ ...old, parts: without(old.parts, index) }))}
            >
              Remove part {index + 1}
            </button>
            {part.nopurge && <span className="recipe-verb">NOPURGE — kept, not consumed</span>}
          </div>
        ))}
        <div className="build-actions">
          <button
            type="button"
            disabled={disabled || draft.parts.length >= MAX_PARTS}
            onClick={() => onChange(addPart)}
          >
            + Add part
          </button>
        </div>
      </section>
      <section className="help-card recipe-card" aria-labelledby="recipe-tools">
        <h4 id="recipe-tools">
          Tools ({draft.tools.length}/{MAX_TOOLS})
        </h4>
        <p className="form-hint">{TOOLS_NOTE}</p>
        {draft.tools.map((tool, index) => (
          <div className="recipe-item" key={index}>
            <PrototypePicker
              kind="item"
              label={`Tool ${index + 1}`}
              value={picked(tool.vnum)}
              zone={zone}
              fallback={fallback}
              disabled={disabled}
              onPick={(vnum) => props.onTool(index, vnum)}
            />
            <button
              type="button"
              disabled={disabled}
              onClick={() => onChange((old) => ({ ...old, tools: without(old.tools, index) }))}
            >
              Remove tool {index + 1}
            </button>
          </div>
        ))}
        <div className="build-actions">
          <button
            type="button"
            disabled={disabled || draft.tools.length >= MAX_TOOLS}
            onClick={() => onChange(addTool)}
          >
            + Add tool
          </button>
        </div>
      </section>
      <section className="help-card recipe-card" aria-labelledby="recipe-room">
        <h4 id="recipe-room">Required room</h4>
        <RoomPicker
          value={draft.room}
          name={draft.roomName}
          rooms={rooms}
          disabled={disabled}
          onPick={pickRoom}
        />
        <p className="form-hint">{draft.roomName}</p>
        <div className="build-actions">
          <button type="button" disabled={disabled} onClick={() => pickRoom(0, ANYWHERE)}>
            Clear (anywhere)
          </button>
          {here !== null && (
            <button
              type="button"
              disabled={disabled}
              onClick={() => {
                const room = typedRoom(String(here), rooms);
                if (room) pickRoom(room.room, room.roomName);
              }}
            >
              Use current room (#{here})
            </button>
          )}
        </div>
      </section>
    </>
  );
}
