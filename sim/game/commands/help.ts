/** The general topics the game's help files start with; builders edit them from there (`game/help-files.ts`). */
export const helpTopics: Readonly<Record<string, string>> = {
  movement:
    "Walk with north, east, south, west, up and down (n, e, s, w, u, d). 'exits' lists the ways out. Doors and gates are opened with 'open gate' and closed with 'close gate'; a locked door needs its key: 'unlock door'. Watch out: some places are deadly to enter.",
  combat:
    "Start a fight with 'kill <target>'; 'consider <target>' tells you how hard it will be. Fights go on in rounds until one side falls. 'flee' runs out of a fight. Warriors can 'kick', thieves 'backstab', casters 'cast'. Nobody fights in town.",
  spells:
    "Casters use 'cast '<spell>' [target]'. Clerics know armor, bless and cure light; magic users know magic missile and strength. Buffs wear off after a few minutes. Anyone may 'pray' at the Temple of the Dawn for a blessing.",
  channels:
    "'say <text>' (or ' <text>) speaks to the room, 'gossip <text>' (or . <text>) to everyone, 'tell <name> <text>' to one player, 'reply <text>' answers the last tell, 'gsay <text>' speaks to your group. 'who' lists who is playing.",
  shops: "In a shop, 'list' shows the wares, 'buy <item>' buys and 'sell <item>' sells for half the price.",
  bank: "At the Bank of Varnholt, 'deposit <amount>', 'withdraw <amount>' and 'balance' look after your gold. 'deposit all' banks every coin you carry.",
  groups:
    "'follow <name>' follows another player; the leader then adds followers with 'group <name>'. Group members share the experience of kills made together. 'group' shows your group, 'follow self' leaves it.",
  items:
    "'inventory' and 'equipment' show what you carry and use. 'get', 'drop', 'wear', 'wield', 'remove' and 'quaff' do what they say; 'get all' picks up everything.",
  music:
    "'music on' and 'music off' switch the soundtrack, 'music volume <0-100>' sets its volume, 'music test <1-25>' plays a sample and 'music list' names the tracks.",
  sounds:
    "'sounds on' and 'sounds off' switch the game's alert sounds, 'sounds volume <0-100>' sets their volume, 'sounds <alert> on|off' switches one of level, fade, lowhp and hit, and 'sounds test <alert>' plays it.",
  death:
    'When you die you wake at the Temple of the Dawn with little health and a little less experience. Bottomless places kill at once: the map marks them.',
  map: "Every room, exit and door of this world is in the world export that the client's map and Library read.",
};
