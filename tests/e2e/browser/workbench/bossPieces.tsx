// The workbench pieces of the Boss Builder: the Stone Warden's procedures with a random fight for six
// characters merged in, the encounter archetypes, the shared default list, another mob's procedures, the
// save panel and the question before an archetype replaces the checked mechanics, each against a game that
// keeps the shared settings and a few mobs; and a fight review's "Build this fight" with its suggested layouts.
import { useEffect, useState, type ComponentType } from 'react';
import { BossBuilder } from '../../../../ui/build/bosses/BossBuilder';
import { BuildThisFight } from '../../../../ui/build/bosses/BuildThisFight';
import { procedureCatalog } from '../../../../ui/build/loot/procedureCatalog';
import type { ProcedureList } from '../../../../ui/build/loot/procedures';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { bossCatalogAnswer, BossBuilderGame, proc } from '../../../../ui/testing/bossTesting';
import { bossMob } from '../../../../ui/testing/lootTesting';

const ignore = () => undefined;
const catalog = procedureCatalog(bossCatalogAnswer);
const warden = bossMob();
const otherMobs = [
  bossMob({
    vnum: 3002,
    short: 'the Ember Warden',
    specs: {
      saved: true,
      unnamed: 0,
      list: [proc('mob_cleave', 30, 0, 120), proc('enrage', 100, 0, 130, 0, 30)],
    },
  }),
  bossMob({ vnum: 3010, short: 'a cave bear' }),
];
const wardenSpecs: ProcedureList = {
  saved: true,
  unnamed: 0,
  list: [
    proc('forge_drop'),
    proc('mob_throw', 25, 0, 60, 140),
    proc('mob_stop_spell', 100, 0, 12, 99),
    proc('forge_mythic'),
  ],
};

/** Presses, one after another once each is shown, the buttons of the Boss Builder named `labels`. */
function usePresses(labels: readonly string[]) {
  useEffect(() => {
    let frame = 0;
    let next = 0;
    const press = () => {
      const wanted = labels[next];
      if (wanted === undefined) return;
      const button = [...document.querySelectorAll<HTMLButtonElement>('button')].find(
        (each) => each.textContent === wanted && !each.disabled,
      );
      if (button) {
        button.click();
        next += 1;
      }
      frame = requestAnimationFrame(press);
    };
    frame = requestAnimationFrame(press);
    return () => cancelAnimationFrame(frame);
  }, [labels]);
}

/** The Stone Warden's Boss Builder with `labels` pressed in turn. */
function WardenBossBuilder({ labels = [] }: { labels?: readonly string[] }) {
  const [client] = useState(() => new BuilderClient(new BossBuilderGame(otherMobs)));
  usePresses(labels);
  return (
    <BossBuilder
      builder={client}
      catalog={catalog}
      value={wardenSpecs}
      vnum={warden.vnum}
      name={warden.short}
      mob={warden}
      onApply={ignore}
      onClose={ignore}
    />
  );
}

const pressing = (...labels: string[]) => {
  const Piece = () => <WardenBossBuilder labels={labels} />;
  return Piece;
};

/** The Stone Warden's review draft for six characters, with the suggested layouts open. */
function WardenReviewFight() {
  const [client] = useState(() => new BuilderClient(new BossBuilderGame(otherMobs)));
  const [draft, setDraft] = useState(() => bossMob({ bossSize: 6, specs: wardenSpecs }));
  usePresses(suggested);
  return (
    <div style={{ maxWidth: 880, padding: 12 }}>
      <BuildThisFight
        builder={client}
        draft={draft}
        catalog={catalog}
        onChange={setDraft}
        onBusyChange={ignore}
      />
    </div>
  );
}
const suggested = ['Suggested proc layouts'];

export const bossPieces: Record<string, ComponentType> = {
  'Boss Builder, a random fight for six characters': pressing('Generate random 6-char fight'),
  'Boss Builder, encounter archetypes': pressing('Encounter archetypes'),
  'Boss Builder, replacing the mechanics with an archetype': pressing(
    'Encounter archetypes',
    'Load War Brute',
  ),
  'Boss Builder, the shared default list': pressing('Customize this list'),
  'Boss Builder, procedures from another mob': pressing('Load procs from Mob'),
  'Boss Builder, saving a preset': pressing('Save this proc layout as a preset'),
  'Build this fight, with the suggested layouts': WardenReviewFight,
};
