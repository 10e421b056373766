// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  dgVariableSnippet,
  fieldsForHost,
  inVariableCategory,
  variableCategories,
  type ScriptFieldInfo,
} from './dgVariables';

/** The snippet with its selection drawn as [brackets], the way a builder sees it after inserting. */
const inserted = (name: string) => {
  const { label, text, from, to } = dgVariableSnippet(name);
  return [label, `${text.slice(0, from)}[${text.slice(from, to)}]${text.slice(to)}`];
};

describe('a variable snippet', () => {
  it.each([
    ['actor.aff_flagged(<flag>)', '%actor.aff_flagged(flag)%', '%actor.aff_flagged([SANCT])%'],
    ['self.act_flagged(<flag>)', '%self.act_flagged(flag)%', '%self.act_flagged([SENTINEL])%'],
    ['actor.plr_flagged(<flag>)', '%actor.plr_flagged(flag)%', '%actor.plr_flagged([AFK])%'],
    ['self.extra_flagged(<flag>)', '%self.extra_flagged(flag)%', '%self.extra_flagged([GLOW])%'],
    ['self.wear_flagged(<flag>)', '%self.wear_flagged(flag)%', '%self.wear_flagged([TAKE])%'],
    ['room.flagged(<flag>)', '%room.flagged(flag)%', '%room.flagged([DARK])%'],
    ['actor.varexists(<name>)', '%actor.varexists(name)%', '%actor.varexists([variable])%'],
    ['actor.has_item(<vnum>)', '%actor.has_item(vnum)%', '%actor.has_item([vnum])%'],
    ['actor.skill()', '%actor.skill(name)%', '%actor.skill([name])%'],
    ['random.', '%random.N%', '%random.6[]%'],
    ['actor.name', '%actor.name%', '%actor.name[]%'],
    ['findmob.<room>(<vnum or word>)', '%findmob.room(vnum|word)%', '%findmob.room_vnum([vnum])%'],
    ['people.<room>', '%people.room%', '%people.[]room_vnum%'],
    ['<any>.level', '%any.level%', '%actor.level[]%'],
  ])('of %s is listed as %s and inserts %s', (name, label, text) => {
    expect(inserted(name)).toEqual([label, text]);
  });
});

const field = (name: string, hosts = 7): ScriptFieldInfo => ({ name, hosts, description: '' });

describe('the variable categories', () => {
  it.each([
    ['actor.name', ['All', 'Actor / Player']],
    ['self.is_forged', ['All', 'Self', 'Forged & Mythic Gear']],
    ['self.forge_tier', ['All', 'Self', 'Forged & Mythic Gear']],
    ['self.is_mythical', ['All', 'Self']],
    ['actor.is_mythic', ['All', 'Actor / Player', 'Forged & Mythic Gear']],
    ['actor.aff_flagged(<flag>)', ['All', 'Actor / Player', 'Class & Flags']],
    ['actor.skill(<name>)', ['All', 'Actor / Player', 'Class & Flags']],
    ['actor.skills', ['All', 'Actor / Player']],
    ['actor.form', ['All', 'Actor / Player', 'Class & Flags']],
    ['room.north', ['All', 'Room & Exits']],
    ['random.', ['All', 'World & Search']],
    ['time', ['All', 'World & Search']],
    ['timer', ['All']],
    ['findobj.<room>(<vnum>)', ['All', 'World & Search']],
  ])('put %s in %j', (name, categories) => {
    expect(variableCategories.filter((category) => inVariableCategory(field(name), category))).toEqual(
      categories,
    );
  });

  it('keep the fields of a host by its bit', () => {
    const fields = [field('a', 1), field('b', 2), field('c', 4), field('d', 6)];
    expect(fieldsForHost(fields, 'obj').map((found) => found.name)).toEqual(['b', 'd']);
    expect(fieldsForHost(fields, 'room').map((found) => found.name)).toEqual(['c', 'd']);
  });
});
