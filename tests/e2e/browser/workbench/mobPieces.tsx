// The mobile form on a level-39 raid boss with its own Forge rule and two named drops, on an engine's
// catalogues, and the panel of where a mobile loads; a game made of fixtures answers what they read.
import { useState, type ComponentType } from 'react';
import { MobForm } from '../../../../ui/build/forms/MobForm';
import { MobLoadsPanel } from '../../../../ui/build/forms/MobLoadsPanel';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { levelBoss, mobMeta } from '../../../../ui/testing/mobFormTesting';
import { guardPostSpawn, MobLoadsGame } from '../../../../ui/testing/mobLoadsTesting';
import { objectRecord } from '../../../../ui/testing/prototypeRecords';

const ignore = () => undefined;

const game = () =>
  new MobLoadsGame(
    [
      objectRecord({ vnum: 3215, short: 'a crown of bent nails' }),
      objectRecord({ vnum: 3216, short: 'the Ember Warden’s greathelm' }),
    ],
    {
      3290: [
        guardPostSpawn,
        {
          zone: 33,
          line: 18,
          editable: false,
          room: null,
          max: 1,
          chance: 25,
          items: [{ line: 19, c: 'G', vnum: 3216, name: 'the Ember Warden’s greathelm', chance: 10 }],
        },
      ],
    },
  );

function BossForm() {
  const [draft, setDraft] = useState(levelBoss);
  const [client] = useState(() => new BuilderClient(game()));
  return (
    <div style={{ height: '100%', overflow: 'auto', padding: 12 }}>
      <MobForm
        draft={draft}
        onDraft={setDraft}
        meta={mobMeta()}
        client={client}
        direct
        onOpenPrototype={ignore}
        onOpenZoneCommand={ignore}
      />
    </div>
  );
}

function BossLoads() {
  const [client] = useState(() => new BuilderClient(game()));
  return (
    <div style={{ padding: 12 }}>
      <MobLoadsPanel vnum={3290} client={client} onOpenPrototype={ignore} onOpenZoneCommand={ignore} />
    </div>
  );
}

const bossFormName = 'Mobile form, level-39 raid boss';

export const mobPieces: Record<string, ComponentType> = {
  [bossFormName]: BossForm,
  'Where this mob loads': BossLoads,
};

/** The mobile form photographed alone at the window's size, once the game has named both drops' items. */
export const mobFormShots: Record<string, { file: string; ready: string }> = {
  [bossFormName]: { file: 'mob-form.png', ready: 'the Ember Warden’s greathelm' },
};
