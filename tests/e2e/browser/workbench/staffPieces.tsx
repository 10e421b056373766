// The workbench pieces of the staff tools: builder access, test companions, the player editor and the
// deployment console, each over a small game or service that answers from its own state.
import { useState, type ComponentType } from 'react';
import { BuilderAccessWindow } from '../../../../ui/build/staff/BuilderAccessWindow';
import { DeploymentConsole } from '../../../../ui/build/staff/DeploymentConsole';
import { PlayerEditor } from '../../../../ui/build/staff/PlayerEditor';
import { TestCompanionsWindow } from '../../../../ui/build/staff/TestCompanionsWindow';
import { deploymentStandIn, finishedJob } from '../../../../ui/testing/deploymentTesting';
import { companion, staffGame } from '../../../../ui/testing/staffTesting';

const ignore = () => undefined;

function AccessOf({ level }: { readonly level: number }) {
  const [session] = useState(() => {
    const made = staffGame().session;
    made.update({ status: { name: level >= 39 ? 'Vorhal' : 'Quill', level } });
    return made;
  });
  return <BuilderAccessWindow session={session} onClose={ignore} />;
}

function Companions() {
  const [session] = useState(
    () =>
      staffGame([
        companion(),
        companion({
          name: 'Clerictron',
          classId: 2,
          level: 24,
          mana: 180,
          maxmana: 240,
          paused: true,
          lastReply: 'Clerictron waits.',
        }),
      ]).session,
  );
  return <TestCompanionsWindow sessions={[session]} onClose={ignore} />;
}

function Player() {
  const [session] = useState(() => staffGame().session);
  return <PlayerEditor session={session} name="Aldric" onClose={ignore} />;
}

function Console() {
  const [standIn] = useState(() =>
    deploymentStandIn({
      jobs: [
        finishedJob('job-3', { action: 'world.compare', realm: 'production', source: 'development' }),
        finishedJob(
          'job-2',
          { action: 'code.deploy', realm: 'development', commit: 'a'.repeat(40) },
          'failed',
        ),
        finishedJob('job-1', { action: 'code.check', realm: 'production' }),
      ],
    }),
  );
  return <DeploymentConsole bridge={standIn.bridge} service={standIn.service} onCloseWindow={ignore} />;
}

export const staffPieces: Record<string, ComponentType> = {
  'Builder access: the permissions of an implementor': () => <AccessOf level={40} />,
  'Builder access: not offered to a level-34 builder': () => <AccessOf level={34} />,
  'Test companions: a ninja and a paused cleric': Companions,
  'Player editor: a level-6 warrior': Player,
  'Deployment console: the operation history': Console,
};
