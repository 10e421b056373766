// The workbench pieces of the room form: the form on the town square, with its door, current and looks, the
// zone's loads into the square, and the fields every prototype form is made of.
import { useEffect, useState, type ComponentType } from 'react';
import { CompactNumberInput } from '../../../../ui/build/forms/fields/CompactNumberInput';
import { DiceSummary } from '../../../../ui/build/forms/fields/DiceSummary';
import { FlagChips } from '../../../../ui/build/forms/fields/FlagChips';
import { FormField } from '../../../../ui/build/forms/fields/FormField';
import { LongTextField } from '../../../../ui/build/forms/fields/LongTextField';
import { MobNumberField } from '../../../../ui/build/forms/fields/MobNumberField';
import { RoomForm } from '../../../../ui/build/forms/RoomForm';
import { RoomLoads } from '../../../../ui/build/forms/RoomLoads';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { FixtureBuilderGame } from '../../../../ui/testing/fixtureBuilderGame';
import { roomMeta, townRecords, townResets, townSquare } from '../../../../ui/testing/roomFormTesting';

const ignore = () => undefined;

/** About as wide as the Build window's form column. */
const column = { display: 'grid', gap: 12, maxWidth: 880, padding: 12 };

/** A client whose game knows the town's rooms, its key and its reset list. */
const useTownClient = () =>
  useState(() => new BuilderClient(new FixtureBuilderGame(townRecords, { 30: townResets })))[0];

/** The square in the room form as the Build window's form column shows it, with its loads under it. */
function SquareForm() {
  const client = useTownClient();
  const [draft, setDraft] = useState(() => townSquare());
  return (
    <div style={column}>
      <RoomForm
        draft={draft}
        onDraft={setDraft}
        meta={roomMeta}
        client={client}
        direct={false}
        onOpenPrototype={ignore}
        onOpenZoneCommand={ignore}
      />
      <RoomLoads client={client} room={draft.vnum} zone={draft.zone} onOpenZoneCommand={ignore} />
    </div>
  );
}

function SquareLoads() {
  const client = useTownClient();
  return (
    <div style={column}>
      <RoomLoads client={client} room={3001} zone={30} onOpenZoneCommand={ignore} />
    </div>
  );
}

/** The hit dice as count "d" sides "+" bonus: each field's name, minimum and the sign before it. */
const dieFields: [label: string, min: number, sign: string][] = [
  ['Hit dice', 1, ''],
  ['Hit dice sides', 1, 'd'],
  ['Hit point bonus', -32768, '+'],
];

/** One of each shared field, a mobile's alignment typed out of range among them, and a flag's help shown. */
function Fields() {
  const [text, setText] = useState('A sign hangs here.   It reads:\n\n  NO CARTS AFTER DARK');
  const [dice, setDice] = useState<[number, number, number]>([3, 10, 90]);
  const [alignment, setAlignment] = useState(1200);
  const [flags, setFlags] = useState(['SNTNL', 'AGR']);
  useEffect(() => document.querySelector<HTMLButtonElement>('.flag-chip[aria-pressed="true"]')?.focus(), []);
  const setDie = (index: number) => (value: number) =>
    setDice((old) => old.map((each, i) => (i === index ? value : each)) as typeof old);
  return (
    <div className="prototype-form" style={column}>
      <div className="form-grid">
        <FormField label="Keywords" wide>
          <input type="text" defaultValue="guard town watchman" />
        </FormField>
        <LongTextField label="Look description" value={text} onChange={setText} />
        <MobNumberField field="alignment" value={alignment} onValueChange={setAlignment} />
        <div className="form-field">
          <span className="form-field__label">Hit points (dice, sides, bonus)</span>
          <span className="form-row">
            {dieFields.map(([label, min, sign], index) => (
              <span key={label} className="form-row">
                {sign}
                <CompactNumberInput
                  label={label}
                  value={dice[index]}
                  min={min}
                  max={32767}
                  onValueChange={setDie(index)}
                />
              </span>
            ))}
          </span>
          <DiceSummary label="HP" dice={dice} />
        </div>
        <div className="form-field form-field--wide">
          <span className="form-field__label">Flags</span>
          <FlagChips
            label="Flags"
            all={[
              'ISNPC',
              'SPC',
              'SNTNL',
              'SCAV',
              'AGR',
              'UU_RETIRED',
              'WIMP',
              'MH0',
              'MH1',
              'HELPER',
              'BOUNCER',
            ]}
            on={flags}
            group="mob"
            onChange={setFlags}
          />
        </div>
      </div>
    </div>
  );
}

export const roomPieces: Record<string, ComponentType> = {
  'Room form': SquareForm,
  "This room's loads": SquareLoads,
  'Prototype form fields': Fields,
};

/** The pieces also photographed alone at the window's size, with the text that shows they have settled. */
export const roomFormShots: Record<string, { file: string; ready: string }> = {
  'Room form': { file: 'room-form.png', ready: 'Two-way matched' },
};
