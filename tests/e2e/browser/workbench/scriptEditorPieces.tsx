// The workbench pieces of the game-script editors: the code editor with the checker's marks, the variable
// browser, and the guided editor's cards for a creature and for a wielded weapon.
import { useEffect, useRef, useState, type ComponentType } from 'react';
import { openSearchPanel } from '@codemirror/search';
import { EditorView } from '@codemirror/view';
import { DgCodeEditor } from '../../../../ui/build/scripts/DgCodeEditor';
import type { DgIssue } from '../../../../ui/build/scripts/dgIssue';
import type { ScriptFieldInfo } from '../../../../ui/build/scripts/dgVariables';
import { GuidedEditor } from '../../../../ui/build/scripts/guided/GuidedEditor';
import type { GuidedCatalogEvent } from '../../../../ui/build/scripts/guided/GuidedEventCard';
import {
  changeGuidedEvent,
  defaultGuidedModel,
  type GuidedModel,
} from '../../../../ui/build/scripts/guided/guidedModel';
import { defaultGuidedStep } from '../../../../ui/build/scripts/guided/guidedKinds';
import { VariableBrowser } from '../../../../ui/build/scripts/VariableBrowser';
import { libraryStores } from '../../../../ui/map/libraryStore';
import { builtinCatalog } from '../../../../ui/testing/dgScriptCorpus';
import { testCodex } from '../../../../ui/testing/libraryTesting';

const fields: ScriptFieldInfo[] = [
  { name: 'actor.name', hosts: 7, description: 'The name of whoever set the script off.' },
  { name: 'actor.level', hosts: 7, description: 'Their level.' },
  { name: 'actor.gold', hosts: 7, description: 'The coins they carry.' },
  { name: 'actor.aff_flagged(<flag>)', hosts: 7, description: 'Whether an affect flag is on them.' },
  { name: 'actor.skill(<name>)', hosts: 7, description: 'Their proficiency in a skill or spell.' },
  { name: 'self.name', hosts: 3, description: 'The name of the creature or item the script is on.' },
  { name: 'self.is_forged', hosts: 2, description: 'Whether this item is Forged gear.' },
  { name: 'room.vnum', hosts: 7, description: 'The number of the room.' },
  { name: 'findmob.<room>(<vnum or word>)', hosts: 7, description: 'How many such creatures are in a room.' },
  { name: 'random.', hosts: 7, description: 'A random number from 1 to N.' },
];

const events: GuidedCatalogEvent[] = [
  { host: 0, name: 'greet', description: 'A visible player arrives.' },
  { host: 0, name: 'speech', description: 'Someone says a word.' },
  { host: 0, name: 'bribe', description: 'Coins are given.' },
  { host: 0, name: 'fight', description: 'Each combat round.' },
  { host: 0, name: 'act', description: 'It sees an action.' },
  { host: 0, name: 'global', description: 'Runs everywhere.' },
  { host: 1, name: 'fight', description: 'Each wielded combat round.' },
  { host: 1, name: 'get', description: 'Picked up.' },
  { host: 1, name: 'wear', description: 'Worn.' },
];

const rows = {
  zone: 1,
  objects: [
    [1001, 'a sword'],
    [1002, 'an iron chest'],
  ],
  mobiles: [[150, 'an overlap guard']],
} as const;

/** The Library the pickers suggest from, loaded from the game before the piece draws. */
const useLoadedLibrary = () =>
  useState(() =>
    libraryStores.builder.publish({
      codex: testCodex(),
      status: 'ready',
      provenance: 'connected',
      error: '',
    }),
  );

const script = [
  '* Greets players and hands new ones a sword.',
  'if %actor.is_pc%',
  '  if %actor.level% < 10',
  '    say Welcome, %actor.name%! Take this.',
  '    load obj 1001',
  '    give sword %actor.name%',
  '  else',
  '    say Welcome back, %actor.name.',
  '  done',
  '  wecho The gate creaks open.',
].join('\n');

const gameIssue: DgIssue[] = [
  { line: 5, column: 5, severity: 'error', message: 'Object 1001 is not in this zone.' },
];

function CodeEditor({ searching = false }: { searching?: boolean }) {
  const [value, setValue] = useState(script);
  // The search bar a builder opens with Ctrl+F, drawn in the window's colours.
  useEffect(() => {
    const view = EditorView.findFromDOM(document.querySelector<HTMLElement>('.cm-editor') ?? document.body);
    if (searching && view) openSearchPanel(view);
  }, [searching]);
  return (
    <DgCodeEditor
      value={value}
      onChange={setValue}
      commands={builtinCatalog}
      fields={fields}
      serverIssues={gameIssue}
      host="mob"
    />
  );
}

/** The browser as a builder finds it after opening it. */
function OpenBrowser() {
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => box.current?.querySelector('details')?.setAttribute('open', ''), []);
  return (
    <div ref={box}>
      <VariableBrowser host="obj" fields={fields} />
    </div>
  );
}

const greeting: GuidedModel = {
  ...defaultGuidedModel('mob'),
  minLevel: 5,
  conditions: [{ kind: 'firstTime', flag: 'sword' }],
  actions: [
    { kind: 'say', text: 'Welcome, %actor.name%! The nights are dark here.' },
    { kind: 'giveObj', vnum: 1001, keyword: 'sword' },
    { kind: 'markDone', flag: 'sword' },
  ],
  otherwise: [{ kind: 'emote', text: '' }],
};

const lightning: GuidedModel = {
  ...changeGuidedEvent(defaultGuidedModel('obj'), 'fight'),
  numeric: 100,
  actions: [defaultGuidedStep('weaponLightning'), { kind: 'wait', seconds: 2 }],
};

function Guided({ host, start }: { host: 'mob' | 'obj'; start: GuidedModel }) {
  useLoadedLibrary();
  const [model, setModel] = useState(start);
  return (
    <GuidedEditor host={host} model={model} onChange={setModel} events={events} fields={fields} rows={rows} />
  );
}

export const scriptEditorPieces: Record<string, ComponentType> = {
  'Script code editor with lint marks': CodeEditor,
  'Script code editor searching': () => <CodeEditor searching />,
  'Script variable browser': OpenBrowser,
  'Guided trigger editor: a creature greeting': () => <Guided host="mob" start={greeting} />,
  'Guided trigger editor: weapon lightning': () => <Guided host="obj" start={lightning} />,
};
