// The workbench pieces of the help editor and the assemblies editor, each the real view over a small game
// that answers from what it holds, drawn at the size the Build window gives its body.
import { useState, type ComponentType, type ReactNode } from 'react';
import { AssembliesEditor } from '../../../../ui/build/assemblies/AssembliesEditor';
import { HelpEditor } from '../../../../ui/build/help/HelpEditor';
import { HelpPreview } from '../../../../ui/build/help/HelpPreview';
import { libraryStores } from '../../../../ui/map/libraryStore';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { loafRecipe, midgaard, readOnlyRecipe, RecipeGame } from '../../../../ui/testing/assemblyTesting';
import { HelpGame, slowHelp } from '../../../../ui/testing/helpTesting';
import { testCodex } from '../../../../ui/testing/libraryTesting';

/** The Build window's body: as wide as the window and tall enough to show the whole view. */
const WindowBody = ({ children }: { children: ReactNode }) => (
  <div style={{ width: 1240, padding: 16, display: 'grid' }}>{children}</div>
);

/** The bards' own topic, which the song's related topics point to. */
const bardHelp = {
  tag: 'bard',
  keywords: 'BARD',
  levels: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
  cost: '',
  body: 'Bards weave songs into battle.\n\nUsage: sing <song>\n\nSee also: SLOW\n',
};

function HelpEditorPiece({ topic }: { topic?: string }) {
  const [client] = useState(() => new BuilderClient(new HelpGame(bardHelp).session));
  return (
    <WindowBody>
      <HelpEditor client={client} initialTopic={topic} />
    </WindowBody>
  );
}

/** A recipe that would make one of the Forge's base items, which the game never allows. */
const ingotRecipe = loafRecipe({
  id: 12,
  keywords: 'forge ingot',
  result: 41010,
  resultName: 'a blank forge ingot',
  resultTypeName: 'OTHER',
  zone: null,
  zoneName: '',
  room: 3005,
  roomName: 'The Bakery',
});

/** Midgaard's bakery goods in the builder's Library, which the recipe pickers name and suggest. */
const bakeryItems = [
  [3001, 'a sack of flour', 'OTHER'],
  [3002, 'a jug of water', 'DRINKCON'],
  [3010, 'a loaf of bread', 'FOOD'],
  [3020, 'a clay oven', 'FURNITURE'],
].map(([vnum, name, type]) => ({
  vnum: Number(vnum),
  name: String(name),
  keywords: String(name),
  type: String(type),
  zone: 30,
}));

function AssembliesPiece({ recipe }: { recipe: number }) {
  useState(() =>
    libraryStores.builder.publish({
      codex: testCodex(bakeryItems),
      status: 'ready',
      provenance: 'connected',
      error: '',
    }),
  );
  const [client] = useState(
    () => new BuilderClient(new RecipeGame(loafRecipe(), readOnlyRecipe(), ingotRecipe).session),
  );
  return (
    <WindowBody>
      <AssembliesEditor client={client} zones={[midgaard]} zone={30} here={3014} initialRecipe={recipe} />
    </WindowBody>
  );
}

export const helpAssemblyPieces: Record<string, ComponentType> = {
  'Help editor: a bard song': () => <HelpEditorPiece topic="slow" />,
  'Help editor: nothing open': () => <HelpEditorPiece />,
  'Assemblies editor: a saved recipe': () => <AssembliesPiece recipe={7} />,
  'Assemblies editor: a Forge base item as result': () => <AssembliesPiece recipe={12} />,
  'Help editor: in-game preview': () => (
    <WindowBody>
      <HelpPreview draft={slowHelp()} />
    </WindowBody>
  ),
};
