// The workbench pieces of the object form: a weapon on the engine interface with its values, bonuses and
// worn effects, where it loads, and the prototype picker over a loaded Library.
import { useState, type ComponentType } from 'react';
import { ObjectForm } from '../../../../ui/build/forms/ObjectForm';
import { PrototypePicker } from '../../../../ui/build/forms/PrototypePicker';
import { WhereItLoads } from '../../../../ui/build/forms/WhereItLoads';
import { libraryStores } from '../../../../ui/map/libraryStore';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { testCodex } from '../../../../ui/testing/libraryTesting';
import { objectMeta, ObjectFormSession, runedBlade } from '../../../../ui/testing/objectFormTesting';

const ignore = () => undefined;

/** A builder client whose game answers the form's reads from the fixtures. */
const useFixtureClient = () => useState(() => new BuilderClient(new ObjectFormSession()))[0];

/** The Library the picker suggests from, loaded from the game before the piece draws. */
const useLoadedLibrary = () =>
  useState(() =>
    libraryStores.builder.publish({
      codex: testCodex(),
      status: 'ready',
      provenance: 'connected',
      error: '',
    }),
  );

function RunedBladeForm() {
  const client = useFixtureClient();
  const [draft, setDraft] = useState(runedBlade);
  return (
    <div style={{ maxWidth: 1100, padding: 16 }}>
      <ObjectForm
        draft={draft}
        onDraft={setDraft}
        meta={objectMeta()}
        client={client}
        direct
        onOpenPrototype={ignore}
        onOpenZoneCommand={ignore}
      />
    </div>
  );
}

function BladeLoads() {
  const client = useFixtureClient();
  return <WhereItLoads client={client} vnum={3020} onOpenZoneCommand={ignore} />;
}

function SourceItemPicker() {
  useLoadedLibrary();
  const [value, setValue] = useState<number | null>(1001);
  return (
    <div style={{ maxWidth: 520, padding: 16 }}>
      <PrototypePicker kind="item" label="Source item" value={value} zone={1} onPick={setValue} />
    </div>
  );
}

export const objectPieces: Record<string, ComponentType> = {
  'Object form: a weapon on the engine interface': RunedBladeForm,
  'Object form: where it loads': BladeLoads,
  'Prototype picker: an item from the Library': SourceItemPicker,
};
