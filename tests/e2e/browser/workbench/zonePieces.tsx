// The workbench pieces of the zone tools: the Glimmer Cave's reset commands with its settings, narrowed to
// a room, the add form, the question before deleting a mob line, and the zones table with a staged change
// and a selection, each against a game that answers from its own record of the zone.
import { useEffect, useState, type ComponentType } from 'react';
import { AddCommandForm } from '../../../../ui/build/zones/AddCommandForm';
import { newAddForm } from '../../../../ui/build/zones/resetListView';
import type { AddForm } from '../../../../ui/build/zones/resetOperations';
import { WearFlagCache } from '../../../../ui/build/zones/wearPositions';
import { ZoneCommandsEditor } from '../../../../ui/build/zones/ZoneCommandsEditor';
import { ZonesTable } from '../../../../ui/build/zones/ZonesTable';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { objectRecord } from '../../../../ui/testing/prototypeRecords';
import {
  caveHead,
  caveRows,
  overviewRows,
  zoneMeta,
  ZoneCommandsGame,
} from '../../../../ui/testing/zoneCommandsTesting';

const ignore = () => undefined;

/** About as wide as the zone commands column of the Build window. */
const column = { display: 'grid', gap: 12, maxWidth: 880, padding: 12 };

const sword = objectRecord({ vnum: 3230, short: 'a notched sword', type: 'WEAPON', wear: ['TAKE', 'WIELD'] });
const chest = objectRecord({ vnum: 3224, short: 'an iron-bound chest', type: 'CONTAINER', wear: ['TAKE'] });

const useCaveClient = () =>
  useState(
    () => new BuilderClient(new ZoneCommandsGame(caveHead(), caveRows(), [sword, chest], overviewRows())),
  )[0];

/** Runs `act` on the first element matching `selector` once the piece has drawn it. */
function useOnceShown(selector: string, act: (element: HTMLElement) => void) {
  useEffect(() => {
    let frame = 0;
    const look = () => {
      const element = document.querySelector<HTMLElement>(selector);
      if (element) act(element);
      else frame = requestAnimationFrame(look);
    };
    frame = requestAnimationFrame(look);
    return () => cancelAnimationFrame(frame);
  }, [selector, act]);
}

/** Chooses `value` in a select the way a builder's choice reaches React. */
function choose(select: HTMLSelectElement, value: string) {
  Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value')?.set?.call(select, value);
  select.dispatchEvent(new Event('change', { bubbles: true }));
}

function CaveCommands({ room = null }: { room?: number | null }) {
  const client = useCaveClient();
  const [filter, setFilter] = useState<number | null>(room);
  return (
    <div style={column}>
      <ZoneCommandsEditor
        client={client}
        zone={32}
        meta={zoneMeta}
        room={filter}
        onRoom={setFilter}
        onOpenRoom={ignore}
      />
    </div>
  );
}

const clickDelete = (button: HTMLElement) => button.click();

function DeletingMobLine() {
  useOnceShown('[data-line="1"] [aria-label="Delete this command"]', clickDelete);
  return <CaveCommands />;
}

function AddForm() {
  const client = useCaveClient();
  const [cache] = useState(() => new WearFlagCache(client));
  const [form, setForm] = useState<AddForm>(() => ({
    ...newAddForm({ kind: 'equip', after: 1, room: 3204 }),
    vnum: '3230',
  }));
  return (
    <div style={column}>
      <div className="zone-commands">
        <AddCommandForm
          form={form}
          dirs={zoneMeta.dirs}
          slots={zoneMeta.slots}
          cache={cache}
          adding={false}
          disabled={false}
          onChange={setForm}
          onAdd={ignore}
          onCancel={ignore}
        />
      </div>
    </div>
  );
}

/** Selects two zones and gives one of them a look, as a builder starting a bulk edit would. */
const stageSome = (row: HTMLElement) => {
  const table = row.closest('.zones-table') as HTMLElement;
  table.querySelector<HTMLInputElement>('[aria-label="Select zone 12"]')?.click();
  table.querySelector<HTMLInputElement>('[aria-label="Select zone 31"]')?.click();
  const look = table.querySelector<HTMLSelectElement>('[aria-label="Gear look, zone 12"]');
  if (look) choose(look, 'frost');
};

function StagedZones() {
  const client = useCaveClient();
  useOnceShown('.zones-table tbody tr', stageSome);
  return (
    <div style={{ ...column, maxWidth: 1000 }}>
      <ZonesTable client={client} meta={zoneMeta} visible onOpen={ignore} />
    </div>
  );
}

export const zonePieces: Record<string, ComponentType> = {
  'Zone commands': () => <CaveCommands />,
  'Zone commands for a room': () => <CaveCommands room={3204} />,
  'Zone commands, deleting a mob line': DeletingMobLine,
  'Add reset command form': AddForm,
  'Zones table': StagedZones,
};
