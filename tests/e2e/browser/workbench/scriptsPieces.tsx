// The game-scripts views over a small trigger game: the Scripts view on a new guided room script and on a
// hand-written creature script with its attachments, errors and history, the game-scripts panel of a room,
// and the guide opened.
import { useEffect, useState, type ComponentType, type ReactNode } from 'react';
import { HostScriptsPanel } from '../../../../ui/build/scripts/HostScriptsPanel';
import { ScriptsGuide } from '../../../../ui/build/scripts/ScriptsGuide';
import { ScriptsTab, type ScriptRequest } from '../../../../ui/build/scripts/ScriptsTab';
import { ScriptGame, type StoredScript } from '../../../../ui/testing/scriptGame';

const ignore = () => undefined;
const zones = [
  { vnum: 32, name: 'Goblin Warrens', low: 3200, high: 3299 },
  { vnum: 30, name: 'Midgaard', low: 3000, high: 3099 },
];

const greeting: StoredScript = {
  name: 'Goblin chief greets',
  host: 0,
  events: 1 | 64,
  numeric: 100,
  argument: '',
  source: [
    '* The chief sizes up whoever walks in.',
    'if %actor.level% < 10',
    '  say Another whelp. Welcome, %actor.name%.',
    'else',
    '  %echo% The chief bares his teeth at %actor.name%.',
    'end',
    'wobble about',
  ].join('\n'),
};
const bell: StoredScript = {
  name: 'Bell rings',
  host: 2,
  events: 64,
  numeric: 100,
  argument: '',
  source: 'echo Ding.',
};

function scriptsGame(): ScriptGame {
  const game = new ScriptGame();
  game.seed(3210, greeting, { active: true, targets: [3201], revisions: 3 });
  const chief = game.triggers.get(3210);
  if (chief)
    chief.errors = [
      { when: 1_765_000_000, revision: 3, room: 3201, message: 'Unknown command wobble on line 7.' },
    ];
  game.seed(3211, bell, { targets: [3001, 3002] });
  game.seed(3212, { ...bell, name: 'Torch sputters', host: 1, events: 64 });
  return game;
}

function Frame({ height, children }: { height: number; children: ReactNode }) {
  return <div style={{ height, padding: 12, boxSizing: 'border-box' }}>{children}</div>;
}

/** The view opened on a request, tall enough to show everything below the script text. */
function tabOn(request: ScriptRequest, height: number): ComponentType {
  return function ScriptsTabPiece() {
    const [game] = useState(scriptsGame);
    return (
      <Frame height={height}>
        <ScriptsTab
          client={game.client}
          zones={zones}
          zone={zones[0]}
          here={3201}
          request={request}
          onOpenTarget={ignore}
          onDirtyChange={ignore}
          onBusyChange={ignore}
        />
      </Frame>
    );
  };
}

function RoomPanel() {
  const [game] = useState(scriptsGame);
  return (
    <div style={{ maxWidth: 520, padding: 12 }}>
      <HostScriptsPanel client={game.client} kind="room" vnum={3001} onOpen={ignore} onNew={ignore} />
    </div>
  );
}

function OpenGuide() {
  useEffect(() => document.querySelector('.scripts-guide')?.setAttribute('open', ''), []);
  return (
    <div style={{ maxWidth: 760, padding: 12 }}>
      <ScriptsGuide />
    </div>
  );
}

export const scriptsPieces: Record<string, ComponentType> = {
  'Scripts view: a new guided room script': tabOn({ id: 1, host: 'room', target: 3002 }, 1500),
  'Scripts view: a hand-written creature script': tabOn({ id: 1, vnum: 3210 }, 1900),
  'Game scripts on a room': RoomPanel,
  'Scripts guide, opened': OpenGuide,
};
