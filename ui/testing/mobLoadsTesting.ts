/** A mobile's spawn as the game's "Builder.Loads" answer lists it, for tests and the workbench page. */
export const guardPostSpawn = {
  zone: 32,
  line: 4,
  editable: true,
  room: 3205,
  roomName: 'A Guard Post',
  max: 1,
  chance: 100,
  items: [
    { line: 5, c: 'E', vnum: 3215, name: 'a crown of bent nails', chance: 50, slot: 6 },
    { line: 6, c: 'G', vnum: 3220, name: 'a rusty key', chance: 100 },
  ],
};
