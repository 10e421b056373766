import type { GuidePictureKey } from '../components/guideTopics';

/** A numbered badge on a guide picture. */
export interface GuidePictureMarker {
  /** The badge's centre, in percent of the picture's width and height, to at most one decimal. */
  readonly x: number;
  readonly y: number;
  /** What the badge points at. */
  readonly label: string;
}

export interface GuidePicture {
  readonly alt: string;
  /** One sentence under the picture. */
  readonly caption: string;
  readonly markers: readonly GuidePictureMarker[];
}

/** The picture files are "/guide/<key>.jpg" among the embedded assets. */
export const guidePictures: Readonly<Record<GuidePictureKey, GuidePicture>> = {
  main: {
    alt: 'The main window with no character connected: the top bar with Connect, Map, Library, Profiles, Settings and Tools, "No characters connected" with the Add or connect character button in the middle, the side panel on the right and the empty chat panel along the bottom.',
    caption: 'The main window before any character is connected.',
    markers: [
      { x: 40.1, y: 57.7, label: 'Add or connect character; up to four characters play at once.' },
      { x: 95.8, y: 3.3, label: 'Tools holds Guide, which opens this guide for new players.' },
      { x: 21.3, y: 3.3, label: 'Map and Library.' },
      { x: 85.9, y: 3.3, label: 'Profiles and Settings.' },
    ],
  },
  settings: {
    alt: 'The Settings dialog at its General section: the section list on the left, and on the right the Updates box and the Typing options with the command stacking character set to a semicolon, "After sending a command" and "Where you type".',
    caption: 'Settings, General section: how typed commands are stacked and sent.',
    markers: [
      { x: 23.0, y: 51.7, label: 'The section list; General is chosen.' },
      { x: 50.6, y: 36.5, label: 'The command stacking character; a semicolon by default.' },
      { x: 56.0, y: 48.7, label: 'What the input line does after sending: clear it, or keep it selected.' },
      {
        x: 60.0,
        y: 65.6,
        label: "Where you type: in each character's window, or one input with a send-to choice.",
      },
    ],
  },
  profiles: {
    alt: 'The profiles window on its Triggers tab with the Everyone profile chosen, listing four triggers, each with its enable box, Edit, move and delete buttons, and the New trigger button under them.',
    caption: 'The profiles window, Triggers tab, with the Everyone profile chosen.',
    markers: [
      {
        x: 40.3,
        y: 9.3,
        label: 'The tabs: Triggers, Aliases, Variables, Requests, Autopilot, Keys and Scripts.',
      },
      { x: 26.0, y: 16.3, label: 'The profile choice: Everyone, or a profile of your own.' },
      { x: 41.8, y: 16.3, label: 'New, Copy, Export and Import.' },
      { x: 22.4, y: 72.0, label: 'New trigger; each row above has its enable box and Edit.' },
    ],
  },
  map: {
    alt: "The Map window on the Glimmer Cave, a made-up zone: a locked iron door to the goblin larder, a one-way exit into the Bottomless Chasm, a deathtrap picked with its warning, the legend, and the zone's mob list below.",
    caption: 'The full map of a made-up zone with a locked door, a one-way exit and a deathtrap.',
    markers: [
      { x: 45.9, y: 9.7, label: 'The zone choice; Map tools chooses the character.' },
      { x: 33.6, y: 16.4, label: 'The floor choice.' },
      { x: 22.8, y: 73.3, label: 'Mobs and Items: what the zone holds.' },
      { x: 37.1, y: 60.0, label: 'The legend: deathtraps, one-way exits, doors and stairs.' },
      {
        x: 43.3,
        y: 35.1,
        label: 'A deathtrap: routes never lead through it, and walking into it is blocked.',
      },
    ],
  },
  library: {
    alt: 'The Library on its Items tab, searched for "key": a notched iron key is chosen, defined in the Glimmer Cave and carried by a red fox in the Whispering Forest.',
    caption: 'The Library: a key defined in one zone and obtained in another.',
    markers: [
      { x: 32.9, y: 24.0, label: 'The zone choice.' },
      { x: 32.9, y: 31.9, label: 'Search by name, with filters for slot, type, class, sort and level.' },
      { x: 32.9, y: 67.4, label: 'A result; choose it to see its details.' },
      {
        x: 65.6,
        y: 45.5,
        label: 'Details: where it is defined and where to get it, with links to the sources.',
      },
    ],
  },
};
