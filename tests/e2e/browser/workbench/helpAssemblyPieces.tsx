// The workbench pieces of the help editor and the assemblies editor, each the real view over a small game
// that answers from what it holds, drawn at the size the Build window gives its body.
import { useState, type ComponentType, type ReactNode } from 'react';
import { HelpEditor } from '../../../../ui/build/help/HelpEditor';
import { HelpPreview } from '../../../../ui/build/help/HelpPreview';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { HelpGame, slowHelp } from '../../../../ui/testing/helpTesting';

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

export const helpAssemblyPieces: Record<string, ComponentType> = {
  'Help editor: a bard song': () => <HelpEditorPiece topic="slow" />,
  'Help editor: nothing open': () => <HelpEditorPiece />,
  'Help editor: in-game preview': () => (
    <WindowBody>
      <HelpPreview draft={slowHelp()} />
    </WindowBody>
  ),
};
