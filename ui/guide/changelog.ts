/**
 * The client's version history as the "What's new" tab shows it: short notes on what players and builders
 * see change, newest first. This client's own versions come first, then those of the older Varnholt
 * Client, whose history it continues. Versions repeat across the two series (and once within the older
 * one), so an entry is known by its position, never by its version.
 */

export interface ChangelogEntry {
  /** The dotted version number, as released. */
  readonly version: string;
  /** One to six notes, each a finished sentence or two about one visible change, in the order shown. */
  readonly changes: readonly string[];
}

export const changelogEntries: readonly ChangelogEntry[] = [
  {
    version: '0.2.62',
    changes: [
      'Builders can now pick the third and fourth stats of a Mythic item, preview what each random branch would roll, and stage scaled branches for the higher qualities before saving. Perfect items keep their four guaranteed stats.',
    ],
  },
  {
    version: '0.2.61',
    changes: [
      'The master character now controls the game soundtrack for all windows, while sound alerts follow whichever character window you have selected.',
    ],
  },
  {
    version: '0.2.60',
    changes: [
      'The Review Desk shows who has marked a boss ready and who still has to look, so the second reviewer knows at a glance what is waiting.',
      'Named rewards on a boss review can be reordered by dragging, and the order is kept when the review is saved.',
    ],
  },
  {
    version: '0.2.57',
    changes: [
      'Floating combat numbers now carry a halo in the text background colour, so they stay readable in the light themes too.',
    ],
  },
  {
    version: '0.2.56',
    changes: [
      'Dialogs on a phone-sized screen follow the visible part of the page and fill it, so the on-screen keyboard no longer hides their buttons.',
      'Toasts now stand centred under the toolbar with a warning edge, stacked as one column above the page.',
      'The narrow character window shows its header stacked, with the name on its own line.',
    ],
  },
  {
    version: '0.2.55',
    changes: [
      'Every tool window now takes its colours from the chosen theme, including the map and the library, instead of keeping a dark frame of its own.',
    ],
  },
  {
    version: '0.2.53',
    changes: [
      'The Boss Builder checks that every phase has at least one ability before a boss can be sent to review, and tells you which phase is empty.',
      'Special procedures list their damage types by the names the game uses, so a typo no longer saves a procedure that does nothing.',
    ],
  },
  {
    version: '0.2.52',
    changes: [
      'The forge tuning tables show the chance of every drop rule as a percentage with one decimal place, as the game rolls it.',
      'Forged-loot history can be filtered by character and by item level, and keeps its filters while the window stays open.',
      "Changing a drop rule's chance with the arrow keys now steps by a tenth of a percent.",
      'A drop rule that would never fire because its chance is zero is marked in red until you fix or remove it.',
    ],
  },
  {
    version: '0.2.51',
    changes: [
      "Party frames show the tank's missing buffs from the tank list in red, separately from the buffs everyone should have.",
    ],
  },
  {
    version: '0.2.50',
    changes: [
      'Clicking a missing buff on a party frame can now cast it with a rule of your own: choose the mouse button, the buff, who casts it and the command.',
      'Sanctuary on a party frame also counts Stillwater Veil and Stone Body, so paladins and monks no longer show as unprotected.',
      'Click rules on the party and enemy frames may hold several commands, one per line, with “#wait 300” pauses between them.',
    ],
  },
  {
    version: '0.2.49',
    changes: [
      "The room frame can show or hide paladin, antipaladin and druid companions, and other players' charmed pets, each with its own switch.",
      "Your own group's charmed pets can be kept out of the room frame, so only real enemies are listed there.",
    ],
  },
  {
    version: '0.2.48',
    changes: [
      "The side panel's map, party, room and meters sections can be dragged into any order, and each remembers its height.",
    ],
  },
  {
    version: '0.2.47',
    changes: [
      "The damage meters count each character's damage, healing and damage taken over the current fight and over the whole session.",
      'Meters can be popped out with the party frames into a window of their own.',
      'A new “Reset meters” button clears the counts without ending the session.',
      'Pets and charmed followers are counted under their master in the meters.',
    ],
  },
  {
    version: '0.2.46',
    changes: [
      'Chat can now be docked under the character windows, and gets a typing line of its own when you switch it on in Settings.',
    ],
  },
  {
    version: '0.2.45',
    changes: [
      'The autopilot now holds when nobody has typed in any window for the time you choose in Settings, and never starts a fight or moves by itself.',
      'Ctrl+. switches the autopilot off in every window at once, and the toolbar shows a Stop button while any autopilot is on.',
    ],
  },
  {
    version: '0.2.44',
    changes: [
      'Cleric, druid and shaman autopilots heal the group member with the lowest health first, and skip members who are out of the room.',
      'Warrior and paladin autopilots rescue a group member who is being hit, if the tank is not the one in trouble.',
      'Autopilot rules can be switched off one by one in the Profiles window without deleting them.',
      'The character pane shows “Auto” while its autopilot is on, and the reason when it is holding.',
      'An autopilot rule can be limited to fights against a mobile whose name contains a given word.',
    ],
  },
  {
    version: '0.2.43',
    changes: [
      'Lua scripts stop after five seconds of running, with a red line that names the script, so a loop can no longer freeze the client.',
    ],
  },
  {
    version: '0.2.42',
    changes: [
      "Lua scripts can read and set your profile's variables and send commands to the character that ran them.",
      'A “Stop scripts” button appears in the toolbar while any Lua script is running.',
      'Errors in a Lua script name the line of the script where they happened.',
    ],
  },
  {
    version: '0.2.41',
    changes: [
      'Triggers can show which trigger sent a command, for example “deposit all   [trigger: ATM]”, when you switch it on under Automation in Settings.',
      'A trigger can highlight the line it matched in a colour of its own choice.',
    ],
  },
  {
    version: '0.2.40',
    changes: [
      'Key bindings now work in every character window and in the pop-outs, not only in the window that has the command line focused.',
    ],
  },
  {
    version: '0.2.39',
    changes: [
      'Aliases can take arguments: %1 to %9 stand for the words you typed after the alias and %* for all of them.',
      'Commands are split on the separator you choose in Settings; typing it twice sends it as a plain character.',
      '“#wait” lines pause the commands that follow for up to sixty seconds.',
      "Followers can be asked to run a command from the master's window with “#all” or with their name.",
    ],
  },
  {
    version: '0.2.38',
    changes: [
      'Importing automation profiles now shows what the file holds first and never replaces a profile of the same name without asking.',
    ],
  },
  {
    version: '0.2.37',
    changes: [
      'Safe routes now also go around rooms where aggressive mobiles load, and say which rooms they avoided.',
      'A route can be turned into a speedwalk or saved straight away as an alias.',
    ],
  },
  {
    version: '0.2.36',
    changes: [
      'The route walker moves one step at a time, waits for each room to arrive, and stops when you are attacked or a door is closed.',
      'Right-clicking a room on the map offers “Walk here” from your current position.',
      "The map window marks every character's position in the colour of its window.",
    ],
  },
  {
    version: '0.2.35',
    changes: [
      'Zones on the world map are laid out in the background, so the client stays responsive while a large zone is drawn.',
    ],
  },
  {
    version: '0.2.34',
    changes: [
      'The library now also lists shops and places, and one search box looks through all five kinds at once as you type.',
      'Items in the library show where they are loaded and which mobile carries them.',
      "Shops list what they sell and what they buy, with the shopkeeper's room.",
      'Clicking a place in the library shows it on the map and offers a safe route there.',
      'The library keeps the last world export it loaded, so it opens at once and works while the game is down.',
      'A new world export replaces the cached one only after it has loaded without errors.',
    ],
  },
  {
    version: '0.2.33',
    changes: [
      'Build mode lets characters with building rights click a room title, a mob or an object in the game text to open it in the editor. Text selection still works as before.',
      'Immortals get a “Go to” button on the map while build mode is on.',
    ],
  },
  {
    version: '0.2.32',
    changes: [
      "Saving a prototype now saves only the fields you changed and then reads the saved record back, so someone else's change to another field is kept.",
    ],
  },
  {
    version: '0.2.31',
    changes: [
      'Leaving an editor with unsaved changes asks whether to discard them first.',
      "The Build window shows a prototype's revision history and can restore an earlier revision.",
      'Deleting a prototype lists what else in the zone uses it before you confirm.',
    ],
  },
  {
    version: '0.2.30',
    changes: [
      'Zone reset commands now name the mobile, object or room beside each number, and can be moved up and down in their table.',
      "The zone tools check a zone's exits for rooms that lead nowhere or only one way.",
      'New rooms, mobiles and objects can be created from a copy of an existing one.',
      "Prototype forms show flags as check boxes with the game's names and dice as three separate numbers.",
    ],
  },
  {
    version: '0.2.29',
    changes: [
      'The help-file editor lets builders add, change and remove help entries, with a preview of how the game shows them.',
    ],
  },
  {
    version: '0.2.28',
    changes: [
      'DG scripts get colours for their commands, variables and comments in the code editor.',
      'The script checker offers quick fixes for the problems it finds most often, such as a missing “end” or a misspelt command.',
    ],
  },
  {
    version: '0.2.27',
    changes: [
      'The guided trigger editor builds a DG script from choices such as “when a player enters” and “say”, and can switch to the code editor at any time.',
    ],
  },
  {
    version: '0.2.26',
    changes: [
      "The scripts tab of the Build window lists a prototype's triggers and can attach or detach them.",
      'Checking a trigger in the scripts tab shows every problem of the script with its line number.',
      'A trigger used by several prototypes says so before you change it.',
    ],
  },
  {
    version: '0.2.25',
    changes: [
      "Implementors can edit a player's level, gold and equipment in the player editor, with every change listed before it is saved.",
      'Test companions can be summoned and dismissed from the operations window to try out a fight.',
      'Builder access can be granted and taken away by zone from the operations window.',
      'Server deployments show their progress and the last lines of the server log while they run.',
    ],
  },
  {
    version: '0.2.24',
    changes: ['The operations window keeps its place and size between sessions like the other pop-outs.'],
  },
  {
    version: '0.2.23',
    changes: [
      'Settings are now backed up to your Documents folder automatically a moment after every change, not only when you ask.',
      'A settings backup found at the first start is offered for restoring, or you can start fresh.',
    ],
  },
  {
    version: '0.2.22',
    changes: [
      'Account sync keeps a copy of your settings on your game account, so a second computer can fetch them after you log in.',
    ],
  },
  {
    version: '0.2.21',
    changes: [
      "The game's music and sounds can be switched on and off and given their own volume in Settings under “Music & sounds”.",
      'Each sound alert can be previewed before you switch it on.',
      'Game music fades between tracks instead of stopping abruptly.',
    ],
  },
  {
    version: '0.2.20',
    changes: [
      'Themes: pick a light or dark colour theme in Settings, and the change reaches every open window at once.',
      'The text size of the game text can be changed without changing the rest of the client.',
      'Links in the game text open in your browser after asking whether to leave the client.',
      'The command history now keeps your last hundred commands for each character window.',
      'Password prompts hide what you type, and passwords never appear in the game text or the command history.',
    ],
  },
  {
    version: '0.2.18',
    changes: [
      'Screen-reader mode shows one character window at a time and announces new game text as it arrives.',
      'Every button and field of the main window now has a name that screen readers read out.',
    ],
  },
  {
    version: '0.2.16',
    changes: [
      'New connections can choose between the live game and the development game, and each character window shows which game it is connected to.',
      'Libraries, maps and class guides follow the game of the selected character.',
      'Game connections and updates moved to stable addresses. Updates keep the existing signatures, so nothing needs to be reinstalled.',
    ],
  },
  {
    version: '0.2.15',
    changes: [
      "Saved logins moved to entries of this client's own in your desktop's password store, and the chooser asks before it remembers a new one.",
    ],
  },
  {
    version: '0.2.14',
    changes: [
      'A follower window can be made the master from its header, and the windows move round so that the master comes first.',
      'The character windows can be resized against each other by dragging the bars between them.',
      'Each character window can be popped out into a window of its own and docked back again.',
      'Linked play shows the group through one representative window while the others keep playing.',
    ],
  },
  {
    version: '0.2.13',
    changes: [
      'Replying to a tell in chat answers from the character that received it.',
      'Chat lines now show which of your characters heard them.',
    ],
  },
  {
    version: '0.2.11',
    changes: ['The side panel can be hidden and shown again from the toolbar, and remembers its width.'],
  },
  {
    version: '0.2.8',
    changes: [
      'Hovering an item or ability name in the game text shows what it does, as the game describes it.',
      "The character pane's meters move smoothly and flash when health drops by more than a fifth at once.",
      'Affects on your character are listed with the time they have left.',
    ],
  },
  {
    version: '0.2.7',
    changes: [
      'The account window lists your characters on the game account and can add one to the chooser.',
      "A lost connection shows “*** Disconnected ***” with the game's reason, and the client never reconnects by itself.",
      "Logging in answers the game's name question and password prompt for you on both kinds of connection.",
      'The character chooser offers to forget a remembered character.',
    ],
  },
  {
    version: '0.2.5',
    changes: [
      'Pop-out windows that were open when you quit open again at the next start.',
      'Closing the main window now closes every pop-out with it.',
    ],
  },
  {
    version: '0.2.4',
    changes: [
      'Tool windows such as Settings and Profiles can be moved and resized, and keep their place within the main window.',
    ],
  },
  {
    version: '0.2.3',
    changes: [
      'The map window can be zoomed with the mouse wheel and keeps its zoom for each zone.',
      'The mini-map in the side panel shows the rooms around you and can be hidden when you need the space.',
      'Exits of the current room appear as buttons on narrow screens.',
    ],
  },
  {
    version: '0.2.2',
    changes: [
      'The client can run in a plain browser with the desktop-only features switched off.',
      'On narrow screens the client switches between play, map, party, room, meters and chat views with a row of buttons.',
    ],
  },
  {
    version: '0.2.1',
    changes: ['Settings opened from any window now change every window, without a restart.'],
  },
  {
    version: '0.2.0',
    changes: [
      "The client connects to the game's new server and updates itself: a newer version is offered with “Restart and update” at start, and Settings can check for one.",
      'On first start the client offers to import the settings of the older Varnholt Client.',
      'Party-frame and builder changes agreed with the two reviewers are in place.',
    ],
  },
  {
    version: '0.1.0',
    changes: [
      'Varnholt New Client has its own application identity, settings namespace, backup folder and saved-login entries, so it can be installed next to the older client.',
      'The engine interface is the default connection, and builder edits are validated and applied as one revision-checked transaction.',
      'Connections are local only: the engine interface on 127.0.0.1 port 4401 and the telnet bridge on 127.0.0.1 port 4400.',
    ],
  },
  {
    version: '0.28.0',
    changes: [
      'The command box keeps pasted lines and grows upward as you type more of them.',
      'Build procedures take their damage types from the game instead of a fixed list.',
    ],
  },
  {
    version: '0.27.0',
    changes: [
      'The Review Desk lets two reviewers comment on a boss and approve it before it goes live.',
      'Boss reviews can name rewards for each phase of the fight.',
      'Reviewers get a notice in the client when a boss they follow changes.',
    ],
  },
  {
    version: '0.26.1',
    changes: [
      "Fixed party frames losing a member's health bar when that member changed rooms during a fight.",
    ],
  },
  {
    version: '0.26.0',
    changes: [
      "The Boss Builder puts a boss's phases, abilities and health thresholds on one page.",
      'Boss abilities can be tried against test companions before a review.',
      'Mythic items can be given a roll table of their own in the forge.',
      'The forge shows a preview of the stats an item would roll at each quality.',
    ],
  },
  {
    version: '0.25.0',
    changes: [
      'Forged loot is recorded in a history that builders can read back by character or by item.',
      'The forge tuning tables can be edited by implementors from the client.',
    ],
  },
  {
    version: '0.24.1',
    changes: ['Fixed the map jumping back to the previous zone after walking through a zone border.'],
  },
  {
    version: '0.24.0',
    changes: [
      'Special procedures can be attached to mobiles and objects from their forms.',
      'The procedure picker lists each procedure with a short description of what it does.',
      'Object forms show the wear positions as buttons instead of numbers.',
      'Mobile forms show the alignment as a slider from evil to good.',
    ],
  },
  {
    version: '0.23.2',
    changes: [
      "Fixed saved logins being forgotten after the desktop's password store was locked and unlocked.",
    ],
  },
  {
    version: '0.23.1',
    changes: ['Fixed the command history skipping commands that were sent by an alias.'],
  },
  {
    version: '0.22.1',
    changes: ['Fixed triggers matching a line twice when it arrived split across two packets.'],
  },
  {
    version: '0.22.0',
    changes: [
      'The DG script editor checks scripts as you type and underlines the lines with problems.',
      'Triggers of a room, mobile or object are listed in its form and open in the script editor.',
      'Scripts can be attached to several prototypes at once.',
    ],
  },
  {
    version: '0.21.1',
    changes: [
      'Fixed colours bleeding into the next line after a line that the game ended without resetting them.',
    ],
  },
  {
    version: '0.21.0',
    changes: [
      'Zone reset commands can be edited in the client instead of typed in game.',
      'Zones show their room, mobile and object numbers from low to high with the free numbers marked.',
      'Builders can copy a room with its exits switched off, ready to link elsewhere.',
      'Room forms show the exits as a compass with a field for each direction.',
    ],
  },
  {
    version: '0.20.0',
    changes: [
      "The Build window opens rooms, mobiles and objects in forms instead of the game's text editor.",
      'Changes in a form are checked before saving, and problems are listed next to the fields.',
      'Builders only see the zones they may edit.',
      'The Build window remembers the last prototype you had open.',
      'Help entries can be searched by keyword in the Build window.',
    ],
  },
  {
    version: '0.19.0',
    changes: [
      'Lua scripts can be added to a profile and run from a trigger, an alias or a key binding.',
      'Scripts run in the background, so a long script no longer freezes the game text.',
      'The Profiles window shows the output of the last script run.',
    ],
  },
  {
    version: '0.18.0',
    changes: [
      'Autopilot rules per class can heal, buff and use abilities in combat on their own.',
      'The autopilot stops when you type a command yourself and picks up again after the fight.',
    ],
  },
  {
    version: '0.17.0',
    changes: [
      'Variables can be set by triggers and used in aliases and other triggers with $name.',
      'Key bindings can send commands from the number pad and the function keys.',
      'Triggers can play a sound or show a toast when they fire.',
      'The Profiles window can copy a trigger, an alias or a key binding to another profile.',
    ],
  },
  {
    version: '0.16.0',
    changes: [
      'Each character can use its own automation profile, chosen in the character chooser.',
      'Profiles can be exported to a file and shared with other players.',
    ],
  },
  {
    version: '0.15.0',
    changes: [
      'Safe routes find a way to any room you pick on the map and avoid rooms that are known to be dangerous.',
      'Speedwalks can be typed with counts, such as “3n2e”.',
      'The map shows doors, one-way exits and exits to other zones with their own marks.',
    ],
  },
  {
    version: '0.14.0',
    changes: [
      "The library now takes its items, mobiles and zones from the game's world export instead of a list shipped with the client.",
      'Library entries can be searched by name and filtered by zone.',
    ],
  },
  {
    version: '0.13.0',
    changes: [
      "The map now draws whole zones from the game's world export and marks the room you are in.",
      'Zones can be picked from a list on the map window.',
      'The map follows your character as you walk and can be dragged to look around.',
      'Rooms on the map show their name when you point at them.',
    ],
  },
  {
    version: '0.12.1',
    changes: ['Fixed pop-out windows opening off screen after the monitor layout changed.'],
  },
  {
    version: '0.12.0',
    changes: [
      'The chat window can be popped out and kept on another screen.',
      'Party frames can be popped out together with the enemy frame.',
      'Pop-out windows remember their size and place between sessions.',
    ],
  },
  {
    version: '0.11.0',
    changes: [
      'Enemy frames show the health of the mobiles you are fighting.',
      'Clicking a party or enemy frame can send a command aimed at that member or mobile.',
    ],
  },
  {
    version: '0.10.1',
    changes: ["Fixed followers' windows staying on “connecting” when the master logged in first."],
  },
  {
    version: '0.10.0',
    changes: [
      "Party frames now show mana and movement beside each member's health.",
      'Buffs that group members are missing are shown in red on their frames.',
      'The tank of the group is marked on the party frames.',
      'Group members out of the room are shown greyed out.',
    ],
  },
  {
    version: '0.9.0',
    changes: [
      'Settings can be saved to a backup file and restored from it.',
      'The client remembers its window size and place between sessions.',
    ],
  },
  {
    version: '0.8.1',
    changes: ['Fixed the password being shown in the command line after a failed login.'],
  },
  {
    version: '0.8.0',
    changes: [
      "Logins can be saved in the desktop's password store.",
      'The character chooser lists your saved characters and connects them with one click.',
      'The character chooser can connect a character straight into a follower window.',
    ],
  },
  {
    version: '0.7.0',
    changes: [
      'Character windows are laid out in a grid of up to four instead of tabs.',
      'Followers are coloured by their place in the grid, so you can tell them apart at a glance.',
      'A command typed in the master window can be repeated in every follower with Ctrl+Enter.',
      "Each character window shows its character's name and connection state in its header.",
    ],
  },
  {
    version: '0.6.0',
    changes: [
      'Aliases replace a short word you type with one or more commands.',
      'Key bindings send a command when you press a key in the game window.',
    ],
  },
  {
    version: '0.5.0',
    changes: [
      'Triggers can now send several commands, one per line.',
      'Triggers can match regular expressions as well as plain text.',
      'Triggers can be grouped and switched on and off by group.',
    ],
  },
  {
    version: '0.4.0',
    changes: [
      'Tells in the chat panel show the time they arrived.',
      'Chat channels can be shown or hidden one by one.',
    ],
  },
  {
    version: '0.3.1',
    changes: ['Fixed the command line losing focus after clicking in the game text.'],
  },
  {
    version: '0.3.0',
    changes: [
      "The character pane shows health, mana and movement from the game's GMCP data.",
      "The current room's name and exits are shown above the command line.",
      "The game text keeps the game's colours, including 256-colour and true-colour text.",
      'Scrolling up in the game text holds the view while new lines arrive below.',
    ],
  },
  {
    version: '0.2.6',
    changes: ['Fixed long lines of game text being cut off instead of wrapped.'],
  },
  {
    version: '0.2.5',
    changes: [
      'The command line keeps the last command selected after sending it, so Enter repeats it.',
      'Game text can be searched with Ctrl+F.',
    ],
  },
  {
    version: '0.2.4',
    changes: [
      'Commands can be separated with a semicolon to send several at once.',
      'The game text can be copied with its colours removed.',
      'The font and font size of the game text can be chosen in Settings.',
    ],
  },
  {
    version: '0.2.4',
    changes: ['Fixed the client freezing on game text with a very long run of colour codes.'],
  },
  {
    version: '0.2.3',
    changes: [
      'Links in the game text can be clicked to open them in the browser.',
      'The window title shows the name of the connected character.',
    ],
  },
  {
    version: '0.2.2',
    changes: ['Fixed accented letters in the game text showing as question marks.'],
  },
  {
    version: '0.2.1',
    changes: [
      "The client answers the game's telnet options, so the game sends GMCP data.",
      'A lost connection is shown in red in the game text.',
    ],
  },
  {
    version: '0.2.0',
    changes: [
      'The client reaches the game through its own telnet bridge on the local machine.',
      "Game text keeps the game's sixteen colours.",
      'The command line remembers the commands you sent.',
    ],
  },
  {
    version: '0.1.4',
    changes: ['Fixed the client closing when the game ended the connection.'],
  },
  {
    version: '0.1.3',
    changes: ['Fixed the window opening larger than small screens.'],
  },
  {
    version: '0.1.2',
    changes: ['Fixed pasted text being sent without its line breaks.'],
  },
  {
    version: '0.1.1',
    changes: ['Fixed the first line of game text being lost after connecting.'],
  },
  {
    version: '0.1.0',
    changes: [
      'The first playable desktop client: several character windows, party frames, chat, pop-outs, triggers, maps, the library, build tools and the groundwork of self-update.',
    ],
  },
];
